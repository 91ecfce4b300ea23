#pragma once

#include <QXmlInputSource>

class QIODevice;
class QString;

// The input of one pass of the SAX reader, in the reader's own pieces. The
// reader keeps a whole start tag, with all its attributes, in memory before it
// reports it, at many times the size of the text; so the text runs from one
// '<' to the next are bounded, and the reader is stopped at the first that is
// longer. No scenario needs such a run: its longest tag is an intersection's.
class XmlQuelle : public QXmlInputSource {
public:
    static constexpr int maxAbschnitt = 1000000;  // characters from one '<' to the next, named in its message

    // Reads nothing yet: the reader's first request opens the device, or
    // takes an open one back to its start, so every pass reads the whole text
    // and every piece passes fetchData.
    explicit XmlQuelle(QIODevice* datei);

    // Hands on the next piece, or ends the input once a run is too long or a
    // seek or read has failed.
    void fetchData() override;

    // Counts the next piece, whatever its size; false once a run has grown
    // too long.
    bool pruefe(const QString& stueck);

    bool zuLang = false;  // the reader was stopped at a run longer than maxAbschnitt
    // The device could not be opened or taken to its start, or a read failed
    // (EIO, or EAGAIN where it would have to wait): the reader then stopped as
    // at the end of a cut-off text. Kept here because the device's own error
    // state is cleared by its next call that succeeds.
    bool lesefehler = false;

private:
    // Opens the device, or takes an open one back to its start; false when
    // that fails.
    bool zumAnfang();

    QIODevice* const datei;
    bool begonnen = false;
    int seitKleinerAls = 0;  // characters since the last '<'
};
