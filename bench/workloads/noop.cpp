// The start-up yardstick: a C++ program that does nothing, linked against the same
// standard library as the runtime.
#include <string>

int main(int argumentCount, char** arguments)
{
    std::string name(argumentCount > 0 ? arguments[0] : "");
    return name.empty() ? 1 : 0;
}
