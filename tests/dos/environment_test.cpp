// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/environment.h"

#include <stdlib.h>

#include <gtest/gtest.h>

namespace {

// Sets or clears a host variable for one test and puts the old value back.
class HostVariable {
 public:
  explicit HostVariable(const char* name) : name_(name) {
    // The old value is copied, because setenv may make getenv's pointer invalid. An unset variable
    // leaves `old_` without a value, which differs from an empty string.
    if (const char* old = getenv(name)) old_ = old;
  }
  ~HostVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // Setting it to "" instead would leave a variable where there was none.
      unsetenv(name_);
    }
  }
  void Set(const char* value) { setenv(name_, value, 1); }
  void Clear() { unsetenv(name_); }

 private:
  // Not copied, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Environment, BlasterDescribesTheEmulatedCardUnlessTheHostSaysOtherwise) {
  HostVariable blaster("BLASTER");
  blaster.Clear();
  EXPECT_EQ(dos::Environment::FromHost().Get("BLASTER"), std::string(dos::kDefaultBlaster));

  blaster.Set("A240 I5 D3");
  EXPECT_EQ(dos::Environment::FromHost().Get("BLASTER"), "A240 I5 D3");

  // An empty value still counts as set, so the default does not step in.
  blaster.Set("");
  EXPECT_EQ(dos::Environment::FromHost().Get("BLASTER"), "");
}

TEST(Environment, NamesAreKeptInUpperCase) {
  HostVariable host("tolvio2_test_variable");
  host.Set("Value");
  dos::Environment environment = dos::Environment::FromHost();
  EXPECT_EQ(environment.Get("TOLVIO2_TEST_VARIABLE"), "Value");
  EXPECT_EQ(environment.Get("Tolvio2_Test_Variable"), "Value");

  environment.Set("blaster", "A220 I5 D1");
  // Set and Unset take the name in any case, as Get does.
  EXPECT_EQ(environment.Get("BLASTER"), "A220 I5 D1");
  environment.Unset("Blaster");
  EXPECT_FALSE(environment.Get("BLASTER"));
}

}  // namespace
