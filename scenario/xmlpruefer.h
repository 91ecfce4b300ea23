#pragma once

#include <QXmlDefaultHandler>

// Watches one pass of the SAX reader and passes what the reader reports on to
// the pass's own handler. It records where the reader stopped on text that is
// not well-formed, and stops it where a file goes beyond what any pass may
// read, in every pass alike, since the file can change between two of them:
// - at the first element nested deeper than maxTiefe: the reader descends
//   recursively and would overflow the stack;
// - at the first namespace declaration beyond maxNamensraeume, a default one
//   (xmlns="...") included: at every end tag the reader compares each prefix
//   in scope with each other, so a few thousand declarations took minutes.
//   Scenarios need none;
// - at an entity declaration, parsed or unparsed (NDATA): scenario files need
//   no DTD, and an entity is refused at its declaration, before a reference
//   could expand it into more text than memory holds.
class XmlPruefer : public QXmlDefaultHandler {
public:
    static constexpr int maxTiefe = 1000;      // element nesting, named in its message
    static constexpr int maxNamensraeume = 8;  // declarations per file, named in its message

    // handler is borrowed for the pass.
    explicit XmlPruefer(QXmlContentHandler& handler);

    // Records the position; the reader stops.
    bool fatalError(const QXmlParseException& ausnahme) override;
    // Refuse the declaration, which stops the reader.
    bool internalEntityDecl(const QString& name, const QString& value) override;
    bool externalEntityDecl(const QString& name, const QString& publicId,
                            const QString& systemId) override;
    bool unparsedEntityDecl(const QString& name, const QString& publicId,
                            const QString& systemId, const QString& notationName) override;

    // Handed on to the pass's handler, within the limits above.
    void setDocumentLocator(QXmlLocator* locator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& text) override;
    bool ignorableWhitespace(const QString& text) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;

    bool abgebrochen = false;  // the reader stopped before the end of the text
    bool entitaeten = false;   // ... because an entity was declared
    bool zuTief = false;       // ... at an element deeper than maxTiefe
    bool zuVieleNamensraeume = false;  // ... at a declaration beyond maxNamensraeume
    int zeile = 0;             // position of the stop, from 1
    int spalte = 0;

private:
    QXmlContentHandler& handler;
    int tiefe = 0;         // elements open
    int namensraeume = 0;  // namespace declarations seen
};
