#pragma once

#include "chordtoolshost.h"
#include "tool.h"
#include "toolscreen.h"

#include <QString>

#include <memory>

// What the Designer chords, Chord matcher and Stored chords tools share: the parts they work
// with, short ways to the chord model, the tutorial panel and the string table, and a token that
// tells whether the tool still exists after a call that may switch tasks (switching releases the
// tool while it is still running).
class ChordToolBase : public Tool
{
public:
    ~ChordToolBase() override;

protected:
    ChordToolBase(ChordToolParts parts, ChordToolsHost &host);

    ChordObject &chords() const { return m.chords; }
    ChordFiler &filer() const { return m.filer; }
    ExpertClass &expert() const { return m.tutorial; }
    QString text(int number) const;
    // The action being carried out (read by the tools' help); None ends it without help.
    int16_t actionCode() const;
    void setActionCode(int16_t code);

    // Expires when the tool is released.
    std::weak_ptr<const int> aliveToken() const { return m_alive; }

    ChordToolParts m;
    ChordToolsHost &host;

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};
