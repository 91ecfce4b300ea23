#pragma once

#include <QXmlDefaultHandler>

// First pass: counts the lanes by their end tags, so that the lane array can
// be allocated at its final size before anything is built.
// It also stops the reader at the first element nested deeper than
// maxTiefe: the reader descends recursively and would overflow the stack.
// And at the first namespace declaration beyond maxNamensraeume: at every end
// tag the reader compares each prefix in scope with each other, in each pass,
// so a few thousand declarations took minutes. Scenarios need none.
class SpurZaehlHandler : public QXmlDefaultHandler {
public:
    static constexpr int maxTiefe = 1000;       // element nesting, named in its message
    static constexpr int maxNamensraeume = 8;   // declarations per file, named in its message

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;
    // Counts "spur" by its qualified name; always true.
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    // Counts the declaration; false stops the reader beyond maxNamensraeume.
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;

    int anzahl = 0;  // "spur" end tags seen
    int tiefe = 0;   // elements open
    bool zuTief = false;
    int namensraeume = 0;  // namespace declarations seen
    bool zuVieleNamensraeume = false;
};
