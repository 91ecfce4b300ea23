#pragma once

#include <QXmlDefaultHandler>

// Watches one pass of the SAX reader: where it stopped on text that is not
// well-formed, and whether the file declares entities. Scenario files need no
// DTD, and entities are refused at their declaration, before a reference
// could expand them into more text than memory holds.
class XmlPruefer : public QXmlDefaultHandler {
public:
    // Records the position; the reader stops.
    bool fatalError(const QXmlParseException& ausnahme) override;
    // Refuse the declaration, which stops the reader.
    bool internalEntityDecl(const QString& name, const QString& value) override;
    bool externalEntityDecl(const QString& name, const QString& publicId,
                            const QString& systemId) override;

    bool abgebrochen = false;  // the reader stopped before the end of the text
    bool entitaeten = false;   // ... because an entity was declared
    int zeile = 0;             // position of the stop, from 1
    int spalte = 0;
};
