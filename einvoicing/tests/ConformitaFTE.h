#pragma once
// The rules of the published invoice schemas that our files have been
// refused for, checked on a written file: the required children of the
// blocks, the values an element admits and the patterns of its text. Not a
// validator of the whole schema: a rule is here once a file broke it.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "testing/core/DatiProva.h"

namespace conformita_fte {

// Empty when xmllint finds the file valid against the official schema
// `schema` of the official schema folder, offline (every import is local);
// otherwise its messages. Call it where the folder is known to be there
// (WARF_RICHIEDE_FATTURAPA).
inline QString ValidaSchema(const QString& file, const QString& schema)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        testing_support::CartellaFatturaPA() + schema, file});
    if (!p.waitForFinished(30000)) return QStringLiteral("xmllint non risponde");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return QString();
    return QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
}

// The two published versions of the format a file must be valid against.
inline QStringList SchemiUfficiali(bool semplificata)
{
    if (semplificata) return {QStringLiteral("FatturaSemplificata_v1.0.xsd"), QStringLiteral("FatturaSemplificata_v1.0.2.xsd")};
    return {QStringLiteral("FatturaPA_v1.2.2.xsd"), QStringLiteral("FatturaPA_v1.2.3.xsd")};
}

// The file valid against both versions of its format; without the official
// schemas on this machine the check is skipped with its reason, and the
// rest of the test still runs.
inline void VerificaSchemiUfficiali(const QString& file, bool semplificata)
{
    WARF_RICHIEDE_FATTURAPA();
    for (const QString& s : SchemiUfficiali(semplificata))
        EXPECT_EQ(ValidaSchema(file, s).toStdString(), "") << s.toStdString();
}

inline QList<QDomElement> elementi(const QDomDocument& xml, const QString& nome)
{
    QList<QDomElement> r;
    const QDomNodeList l = xml.elementsByTagName(nome);
    for (int i = 0; i < l.count(); ++i) r.append(l.at(i).toElement());
    return r;
}

inline void figliRichiesti(const QDomDocument& xml, const QString& blocco, const QStringList& figli)
{
    for (const QDomElement& e : elementi(xml, blocco))
        for (const QString& f : figli)
            EXPECT_FALSE(e.firstChildElement(f).isNull()) << blocco.toStdString() << " without " << f.toStdString();
}

inline void schema(const QDomDocument& xml, const QString& nome, const QString& modello)
{
    const QRegularExpression re(QLatin1Char('^') + modello + QLatin1Char('$'));
    for (const QDomElement& e : elementi(xml, nome))
        EXPECT_TRUE(re.match(e.text()).hasMatch()) << nome.toStdString() << " = \"" << e.text().toStdString() << '"';
}

// Every text of the element and below it, with the name of its element.
inline void testi(const QDomNode& n, QList<QPair<QString, QString>>& r)
{
    for (QDomNode f = n.firstChild(); !f.isNull(); f = f.nextSibling()) {
        if (f.isText()) r.append({n.nodeName(), f.nodeValue()});
        else testi(f, r);
    }
}

// The rules of the ordinary file (FPR12) or of the simplified one (FSM10,
// version 1.0) on a parsed file.
inline void VerificaConformita(const QDomDocument& xml, bool semplificata)
{
    const QString data = QStringLiteral("[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])");
    figliRichiesti(xml, "Sede", {"Indirizzo", "CAP", "Comune", "Nazione"});
    schema(xml, "CAP", "[0-9]{5}");
    schema(xml, "Data", data);
    schema(xml, "Descrizione", ".{1,1000}");

    // No text carries the control characters 128-159: the receiver reads
    // them as controls, not as the Windows characters they once stood for;
    // the simplified texts hold only Basic Latin and Latin-1.
    QList<QPair<QString, QString>> tutti;
    testi(xml.documentElement(), tutti);
    for (const auto& [elemento, testo] : tutti)
        for (QChar c : testo) {
            const char16_t u = c.unicode();
            EXPECT_FALSE(u >= 0x80 && u <= 0x9F) << elemento.toStdString() << " holds U+" << std::hex << int(u);
            if (semplificata)
                EXPECT_TRUE((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF) || c.isSpace())
                    << elemento.toStdString() << " holds U+" << std::hex << int(u);
        }

    if (semplificata) {
        // Version 1.0 of the simplified format has no stamp duty element.
        EXPECT_TRUE(elementi(xml, "BolloVirtuale").isEmpty()) << "BolloVirtuale in a simplified file";
        figliRichiesti(xml, "DatiBeniServizi", {"Descrizione", "Importo", "DatiIVA"});
        return;
    }
    figliRichiesti(xml, "DatiBollo", {"BolloVirtuale", "ImportoBollo"});
    schema(xml, "BolloVirtuale", "SI");
    // Quantities carry no sign.
    schema(xml, "Quantita", "[0-9]{1,12}\\.[0-9]{2,8}");
    figliRichiesti(xml, "DatiFattureCollegate", {"IdDocumento"});
    figliRichiesti(xml, "DatiOrdineAcquisto", {"IdDocumento"});
    schema(xml, "IdDocumento", ".{1,20}");
    schema(xml, "IBAN", "[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{11,30}");
    schema(xml, "DataDDT", data);
    schema(xml, "DataScadenzaPagamento", data);
}

} // namespace conformita_fte
