#pragma once

#include <QXmlDefaultHandler>

// First pass: counts the lanes by their end tags, so that the lane array can
// be allocated at its final size before anything is built.
class SpurZaehlHandler : public QXmlDefaultHandler {
public:
    // Counts "spur" by its qualified name; always true.
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

    int anzahl = 0;  // "spur" end tags seen
};
