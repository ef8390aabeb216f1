#pragma once

#include <stdexcept>

namespace velmora {

// A failure the language has no error code for (a sorted list asked to insert, a dialog
// window that cannot be made, calls nested too deeply): the run cycle ends the run with
// the unexpected-error report. A robot plan that cannot be carried out is not one.
class UnexpectedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
