#pragma once
// The bytes of a connected socket for the term reader: each read hands over
// whatever one recv gives, up to the reader's buffer. A stop request ends
// the input like a closed peer.

#include <cstddef>
#include <cstdint>

#include "wire/term_source.h"

namespace korvo {

class FonteSocket : public wire::ByteSource {
 public:
  FonteSocket(int fd, int fd_paragem) : m_fd(fd), m_paragem(fd_paragem) {}

  int next() override;
  size_t read(uint8_t* out, size_t size) override;
  // Bytes received so far.
  uint64_t recebidos() const { return m_recebidos; }

 private:
  int m_fd;
  int m_paragem;
  bool m_fim = false;
  uint64_t m_recebidos = 0;
};

}  // namespace korvo
