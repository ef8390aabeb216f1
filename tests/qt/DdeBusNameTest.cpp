#include "platform/qt/DdeBusName.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

struct BusNameCase {
    std::string service;
    std::string name;
};

TEST(DdeBusName, ServicesBecomeValidBusNames)
{
    BusNameCase const cases[] = {
        { "Editor", "org.velmora.dde.Editor" },
        { "my_server2", "org.velmora.dde.my_server2" },
        { "dde-test-server", "org.velmora.dde.dde_test_server" },
        { "/usr/bin/notes.py", "org.velmora.dde._usr_bin_notes_py" },
        { "2048", "org.velmora.dde._2048" },
        { "", "org.velmora.dde._" },
        // One "_" for each character, however many bytes it takes: UTF-8 as it is, any
        // other byte read as Windows-1252 ("\xe9" is one character, as "\xc3\xa9" is).
        { "caf\xc3\xa9 \xe2\x82\xac", "org.velmora.dde.caf___" },
        { "caf\xe9", "org.velmora.dde.caf_" },
    };
    for (BusNameCase const& test : cases)
        EXPECT_EQ(DdeBusName(test.service), test.name) << test.service;
}

}
}
