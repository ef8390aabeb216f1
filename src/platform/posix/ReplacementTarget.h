#pragma once

#include <string>
#include <sys/stat.h>

namespace velmora {

// Where a write that replaces a file lands, and how. A symbolic link is followed (a
// dangling one too) so that its target is replaced in the target's own folder and the link
// stays; a pipe, a terminal or another character device is written into and never
// replaced; folders, block devices and sockets are refused.
class ReplacementTarget {
public:
    enum class Kind {
        Missing,   // a new regular file is made at path
        Regular,   // an existing regular file at path is replaced
        Stream,    // written into directly
        Refused,
    };

    static ReplacementTarget Find(std::string const& path);

    Kind kind() const { return m_kind; }
    // The resolved path of a Missing or Regular target; its folder ends without "/".
    std::string const& path() const { return m_path; }
    std::string const& folder() const { return m_folder; }
    std::string const& name() const { return m_name; }
    struct stat const& status() const { return m_status; }

    // A file without its owner's write permission counts as read-only for everyone, root
    // included, as FILE DELETE treats it; a rename beside it would ignore that.
    bool IsReadOnly() const;
    // A descriptor for writing into a Stream target, or -1. A pipe nobody reads from is
    // refused rather than waited for.
    int OpenStream() const;

private:
    void SetPath(std::string path);

    Kind m_kind { Kind::Refused };
    std::string m_path;
    std::string m_folder;
    std::string m_name;
    struct stat m_status {};
    int m_descriptor { -1 };  // an inherited stream named as /dev/stdout, /dev/fd/N and the like
};

}
