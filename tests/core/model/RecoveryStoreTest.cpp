// SPDX-License-Identifier: GPL-3.0-or-later
// The note beside a recovery copy that says where the project belongs.
#include <gtest/gtest.h>

#include "model/RecoveryStore.h"

namespace tess {
namespace {

TEST(RecoveryOrigin, AnyPathComesBackExactly) {
    const RecoveryOrigin cases[] = {
        {"/home/ann/Documents", "vest.kgd", ""},
        {"/tmp/a:b\n12:c", "two\nlines.kgd", "new"}, // colons and line breaks are just bytes
        {"", "grid1.kgd", "new"},
        {"/caf\xC3\xA9/\xE2\x98\x83", "\xFF\xFE.kgd", ""},
    };
    for (const RecoveryOrigin& o : cases) {
        const std::optional<RecoveryOrigin> back = decodeRecoveryOrigin(encodeRecoveryOrigin(o));
        ASSERT_TRUE(back.has_value()) << o.fileName;
        EXPECT_EQ(back->fileFolder, o.fileFolder);
        EXPECT_EQ(back->fileName, o.fileName);
        EXPECT_EQ(back->saveState, o.saveState);
    }
}

TEST(RecoveryOrigin, DamagedNotesAreRefused) {
    const std::string good = encodeRecoveryOrigin({"/d", "c.kgd", ""});
    ASSERT_EQ(good, "2:/d\n5:c.kgd\n0:\n");
    const char* cases[] = {
        "",                          // empty
        "2:/d\n5:c.kgd\n",           // a field missing
        "2:/d\n5:c.kgd\n0:\nmore",   // something after the last field
        "2:/d\n9:c.kgd\n0:\n",       // a count past the end
        "2:/d\n5:c.kgdX0:\n",        // no line break after a field
        "x:/d\n5:c.kgd\n0:\n",       // not a count
        ":/d\n5:c.kgd\n0:\n",        // no count at all
        "2:/d\n0:\n0:\n",            // no file name
        "99999999999:/d\n5:c.kgd\n", // an absurd count
    };
    for (const char* text : cases)
        EXPECT_FALSE(decodeRecoveryOrigin(text).has_value()) << text;
}

} // namespace
} // namespace tess
