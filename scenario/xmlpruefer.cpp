/*
 * Stands between the SAX reader and one pass's handler: content events are handed on unchanged,
 * while element depth and namespace declarations are counted and the reader is stopped by
 * returning false at a limit. Entity declarations and fatal errors also return false and only set
 * flags, which the loader reads after parse returns.
 */
#include "scenario/xmlpruefer.h"

XmlPruefer::XmlPruefer(QXmlContentHandler& handler) : handler(handler)
{
}

bool XmlPruefer::fatalError(const QXmlParseException& ausnahme)
{
    // Keeps the reader's position of the fault; the loader names it only when the file had text.
    abgebrochen = true;
    zeile = ausnahme.lineNumber();
    spalte = ausnahme.columnNumber();
    return false;
}

bool XmlPruefer::internalEntityDecl(const QString&, const QString&)
{
    entitaeten = true;
    return false;
}

bool XmlPruefer::externalEntityDecl(const QString&, const QString&, const QString&)
{
    entitaeten = true;
    return false;
}

bool XmlPruefer::unparsedEntityDecl(const QString&, const QString&, const QString&,
                                    const QString&)
{
    entitaeten = true;
    return false;
}

void XmlPruefer::setDocumentLocator(QXmlLocator* locator)
{
    handler.setDocumentLocator(locator);
}

bool XmlPruefer::startDocument()
{
    return handler.startDocument();
}

bool XmlPruefer::endDocument()
{
    return handler.endDocument();
}

bool XmlPruefer::startPrefixMapping(const QString& prefix, const QString& uri)
{
    // Never counted down at endPrefixMapping, so this counts declarations in the whole file, not
    // those in scope: the ninth anywhere stops the pass.
    if (++namensraeume > maxNamensraeume) {
        zuVieleNamensraeume = true;
        return false;
    }
    return handler.startPrefixMapping(prefix, uri);
}

bool XmlPruefer::endPrefixMapping(const QString& prefix)
{
    return handler.endPrefixMapping(prefix);
}

bool XmlPruefer::startElement(const QString& namespaceURI, const QString& localName,
                              const QString& qName, const QXmlAttributes& atts)
{
    // Counted before the check, so with maxTiefe 1000 the 1001st nested open element is refused
    // and never reaches the handler.
    if (++tiefe > maxTiefe) {
        zuTief = true;
        return false;
    }
    return handler.startElement(namespaceURI, localName, qName, atts);
}

bool XmlPruefer::endElement(const QString& namespaceURI, const QString& localName,
                            const QString& qName)
{
    --tiefe;
    return handler.endElement(namespaceURI, localName, qName);
}

bool XmlPruefer::characters(const QString& text)
{
    return handler.characters(text);
}

bool XmlPruefer::ignorableWhitespace(const QString& text)
{
    return handler.ignorableWhitespace(text);
}

bool XmlPruefer::processingInstruction(const QString& target, const QString& data)
{
    return handler.processingInstruction(target, data);
}

bool XmlPruefer::skippedEntity(const QString& name)
{
    return handler.skippedEntity(name);
}
