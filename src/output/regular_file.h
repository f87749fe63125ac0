// Reading a whole file that has to be a plain file of a sane size. Whatever
// sits under the name, a FIFO, a device, a planted link or a file of
// gigabytes, the reader neither hangs nor stalls: the name is opened without
// waiting (O_NONBLOCK) and, where a link has no business there, without
// following one (O_NOFOLLOW); then the open descriptor itself is looked at
// (fstat) before a byte is read, so what is read is what was looked at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/cp437.h"
#include "model/fault.h"

enum class LinkRule { follow, refuse };

// A file that could not be read whole. what() names the file and the reason,
// for example "the logo file kelto.ltg is not a regular file (a FIFO)";
// errorCode is the system's error number behind it (0 when there is none).
struct FileReadFault : ActionFault {
    FileReadFault(const std::string& what, int error) : ActionFault(what), errorCode(error) {}

    int errorCode;
};

// The whole of `file`, at most `maxBytes` of it. `label` goes before the
// file's name in the fault's text ("the logo file "). Throws FileReadFault
// when the name cannot be opened or read, is a symbolic link and `links` is
// LinkRule::refuse, is anything but a regular file, or holds (or grows while
// read to) more than `maxBytes`.
Bytes readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, LinkRule links,
                      const std::string& label = "");

// "a FIFO", "a folder", "a character device", ... for a stat mode.
std::string fileKindName(unsigned mode);

// A size limit as people write it: "1 MiB", "64 KiB", "300 bytes".
std::string sizeLimitText(std::uintmax_t bytes);
