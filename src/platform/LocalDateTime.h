#pragma once

namespace velmora {

// A local date and time, as scripts read and write them.
struct LocalDateTime {
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
};

}
