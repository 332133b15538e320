#pragma once
// The system calls behind game files: reading only regular files, without
// ever blocking on a FIFO or a device, and replacing a file through a
// temporary file of its own. POSIX; the reasons are made by file_io.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvo::sgf::platform {

enum class Fault {
  None,
  Missing,     // no such file
  NotRegular,  // a folder, FIFO, device or socket (what: `kind`)
  TooLarge,    // more than the bytes allowed
  System,      // a call failed (`call`, `error`)
};

// What a file is that is not regular.
enum class Kind { Other, Folder, Fifo, Device, Socket, LinkElsewhere };

struct Outcome {
  Fault fault = Fault::None;
  Kind kind = Kind::Other;
  const char* call = "";  // the call that failed: "open", "read", ...
  int error = 0;          // its errno
};

// Opens without following a FIFO into a wait (O_NONBLOCK), checks the open
// file is regular (a symbolic link to one is read), then reads at most
// `maxBytes`; more is TooLarge.
Outcome readRegularFile(const std::string& path, size_t maxBytes, std::string& text);

// Writes `text` to a new file of an unpredictable name in the same folder
// (created exclusively, never through a symbolic link), syncs it, and
// renames it over `path`. Only a regular file or nothing at all is
// replaced; a symbolic link to a regular file replaces the file it names
// (so a linked file stays linked), one to anything else is NotRegular. On
// failure no temporary is left.
Outcome replaceRegularFile(const std::string& path, std::string_view text);

}  // namespace korvo::sgf::platform
