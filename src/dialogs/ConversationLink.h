#pragma once

#include <string>

namespace velmora {

// The one conversation the dialog window holds with another program: open or not, and
// with whom. It belongs to the window, so a new window starts without one and every
// close request to the window ends it.
struct ConversationLink {
    bool open { false };
    std::string service;
    std::string topic;
};

}
