/*
 * Turns the outcomes of the platform calls into results and sentences a person can read. Reading
 * fills the result's text straight from the platform call, then a switch on the fault either
 * accepts it or words the reason in both languages; writing words its reason in English alone. The
 * kind of file matters only for a NotRegular fault, and the failed call with its error only for a
 * System one.
 */
#include "sgf/file_io.h"

#include <cstring>

#include "sgf/platform_files.h"

namespace korvo::sgf {

namespace {

struct KindName {
  const char* english;
  const char* portuguese;
};

KindName nameOf(platform::Kind kind) {
  switch (kind) {
    case platform::Kind::Folder: return {"a folder", "uma pasta"};
    case platform::Kind::Fifo: return {"a FIFO", "um FIFO"};
    case platform::Kind::Device: return {"a device", "um dispositivo"};
    case platform::Kind::Socket: return {"a socket", "um socket"};
    case platform::Kind::LinkElsewhere:
      return {"a symbolic link to something else", "uma ligação simbólica para outra coisa"};
    case platform::Kind::Other: break;
  }
  return {"something else", "outra coisa"};
}

// Uses the error number stored in the outcome, not the current errno, which clean-up calls such as
// close or unlink may have changed since the failure.
std::string systemText(const platform::Outcome& o) {
  return std::string(o.call) + ": " + std::strerror(o.error);
}

}  // namespace

FileResult readFile(const std::string& path) {
  FileResult result;
  const platform::Outcome o = platform::readRegularFile(path, kMaxFileBytes, result.text);
  switch (o.fault) {
    case platform::Fault::None: result.ok = true; return result;
    case platform::Fault::Missing:
      result.missing = true;
      result.reason = "cannot open " + path + ": " + std::strerror(ENOENT);
      result.portugueseReason = "não foi possível abrir " + path + ": " + std::strerror(ENOENT);
      break;
    case platform::Fault::NotRegular:
      result.reason = path + " is " + nameOf(o.kind).english + ", not a regular file";
      result.portugueseReason = path + " é " + nameOf(o.kind).portuguese + ", não um ficheiro normal";
      break;
    case platform::Fault::TooLarge:
      // The shift turns bytes back into MiB: 16 << 20 bytes gives 16. A cap that is not a whole
      // number of MiB would be rounded down here.
      result.reason = path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      result.portugueseReason = path + " tem mais de " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      break;
    case platform::Fault::System:
      result.reason = "cannot read " + path + " (" + systemText(o) + ")";
      result.portugueseReason = "não foi possível ler " + path + " (" + systemText(o) + ")";
      break;
  }
  // Only faults get here, so a result that is not ok carries no text.
  result.text.clear();
  return result;
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& reason) {
  const platform::Outcome o = platform::replaceRegularFile(path, text);
  switch (o.fault) {
    case platform::Fault::None: return true;
    case platform::Fault::NotRegular:
      reason = path + " is " + std::string(nameOf(o.kind).english) + ", not a regular file; not replaced";
      break;
    // Takes in the System fault. A path that does not exist yet is no fault when writing: the file
    // is created.
    default: reason = "cannot write " + path + " (" + systemText(o) + ")"; break;
  }
  return false;
}

}  // namespace korvo::sgf
