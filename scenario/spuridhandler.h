#pragma once

#include <QXmlDefaultHandler>

// Second pass: finds the largest lane id, which sizes the id-to-index table.
class SpurIdHandler : public QXmlDefaultHandler {
public:
    // Looks at "spur" only; the last "id" attribute of an element counts. Always true.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;

    int hoechsteId = 0;  // ids of 0 and below never count
};
