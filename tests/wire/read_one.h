#pragma once
// One term read from its text with a full stop added; a read error fails
// the test.

#include <gtest/gtest.h>

#include <string>

#include "wire/term_reader.h"

namespace korvo::wire {

inline Term readOne(const std::string& text) {
  StringSource source(text + ".\n");
  TermReader reader(source);
  ReadResult r = reader.read();
  EXPECT_TRUE(r.ok) << text << ": " << r.message;
  return r.term;
}

}  // namespace korvo::wire
