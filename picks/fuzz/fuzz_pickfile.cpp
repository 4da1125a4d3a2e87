// Feeds arbitrary bytes to the pick group reader. Whatever loads must write and read back
// to the same bytes, and the fast lookup must agree with the initialisation-file reader.
#include "pickfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "profilefile.h"
#include "profileindex.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    PickSequenceClass picks;
    PickOutline outline;
    StrumListClass reader(picks, QString());
    (void)reader.addGroup(outline, QStringLiteral("FUZZ"), bytes, QStringLiteral("FUZZ.stm"));

    // Item 0 is the group heading that addGroup adds, so the picks start at 1.
    for (int i = 1; i < outline.ListCount(); ++i) {
        const clsPicks *pick = picks.pick(outline.ItemData(i));
        // Trapping crashes the process, so the fuzzer keeps the input that broke the rule.
        if (!pick)
            __builtin_trap();
        // The written section plus an [Init] that claims one pick must load with no issues into a
        // heading and exactly one pick, and then write back to the same bytes.
        const QByteArray once = pickSectionBytes(0, *pick) + "[Init]\r\nNumber=1\r\n";
        PickSequenceClass again;
        PickOutline outline2;
        StrumListClass reader2(again, QString());
        if (!reader2.addGroup(outline2, QStringLiteral("AGAIN"), once, QStringLiteral("AGAIN.stm")).isEmpty() ||
            outline2.ListCount() != 2)
            __builtin_trap();
        const clsPicks *back = again.pick(outline2.ItemData(1));
        if (!back || pickSectionBytes(0, *back) + "[Init]\r\nNumber=1\r\n" != once)
            __builtin_trap();
    }

    // The cross-check of the two readers runs only on inputs of at most 4096 bytes.
    if (size <= 4096) {
        const ProfileIndex index(bytes);
        const ProfileDocument doc = ProfileDocument::fromBytes(bytes);
        for (const QString &section : doc.sections()) {
            for (const QString &key : doc.keys(section)) {
                if (index.value(section, key, -1) != doc.value(section, key))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
