#pragma once
// Where the term reader gets its bytes from: a socket on the server, a
// string in tests and benchmarks.

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvo::wire {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte (0..255), or -1 at the end of the input. May block.
  virtual int next() = 0;
  // Up to `size` bytes into `out`; returns 0 only at the end of the input.
  // May block until at least one byte is there, never until `size` are.
  // The default takes one byte from next(); sources that can hand over
  // several bytes at once should override it, the reader calls only this.
  virtual size_t read(uint8_t* out, size_t size);
};

// The bytes of a string, then the end of the input.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string text) : m_text(std::move(text)) {}
  int next() override;
  size_t read(uint8_t* out, size_t size) override;

 private:
  std::string m_text;
  size_t m_pos = 0;
};

}  // namespace korvo::wire
