// Feeds arbitrary bytes to the initialisation-file reader and writer.
#include "profilefile.h"
#include "stringtable.h"

#include <cstddef>
#include <cstdint>

// Reads every section, key and value to exercise the parser, then checks that a written value
// survives a round trip through bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileDocument doc = ProfileDocument::fromBytes(bytes);
    const QStringList sections = doc.sections();
    for (const QString &section : sections) {
        for (const QString &key : doc.keys(section))
            (void)doc.value(section, key);
    }
    // Writing and reading back must give the value written.
    const QString section = sections.isEmpty() ? QStringLiteral("S") : sections.first();
    doc.setValue(section, QStringLiteral("Fuzz"), QStringLiteral("value 1"));
    const ProfileDocument again = ProfileDocument::fromBytes(doc.toBytes());
    // The value is read back as "fuzz" though written as "Fuzz", so key lookup must ignore case;
    // sections that trim to empty are not checked.
    if (!section.trimmed().isEmpty() && again.value(section, QStringLiteral("fuzz")) != QStringLiteral("value 1"))
        __builtin_trap();

    // The same bytes also go through the string-table parser, whose result is discarded.
    StringTable table;
    (void)table.parse(bytes);
    return 0;
}
