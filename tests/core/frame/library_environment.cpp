// The test program loads the filter as a host process would: attached before the first test,
// detached after the last.
#include <gtest/gtest.h>

#include "core/frame/library_lifetime.h"

namespace {

class CLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(flt::OnProcessAttach()); }
    void TearDown() override { flt::OnProcessDetach(); }
};

const ::testing::Environment* const g_library = ::testing::AddGlobalTestEnvironment(new CLibraryEnvironment);

}  // namespace
