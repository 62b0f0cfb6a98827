/*
 * Writes the article rows of one customer order as an XML file. The opener set up by
 * RegistraExportAtom hands the order id, the path and an optional substitute code to
 * EsportaOrdineAtom, which reads the rows in the caller's transaction and passes them to
 * FileOrdineAtom. That function builds the whole text in memory without touching the database, so
 * the file is written only after the read has ended. Read and write failures travel up as
 * exceptions to the opener, which shows them and leaves Esito false.
 */
#include "channels/orders/ExportAtom.h"

#include <cmath>

#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileIntero.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Escapes a value that stands between double quotes in an attribute, where &, < and the double
// quote would break the XML; > and the apostrophe are legal there and stay as they are. Going
// character by character keeps the & of an inserted entity from being escaped again.
QString xml(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

QString attributo(const char* nome, const QString& valore)
{
    return QString::fromLatin1(nome) + QStringLiteral("=\"") + xml(valore) + QLatin1Char('"');
}

// Halves go away from zero: 2.5 gives 3.
qint64 intero(double q) { return qint64(std::llround(q)); }

} // namespace

QString TagliaAtom(const QString& e)
{
    if (e.size() != 3 || !e[0].isDigit() || !e[1].isDigit() || !e[2].isDigit()) return e;
    return e.left(2) + (e[2] == QLatin1Char('5') ? QStringLiteral(".5") : QString());
}

QByteArray FileOrdineAtom(const QString& numero, const std::vector<TRigaAtom>& righe, const QString& codiceSostitutivo)
{
    const QString fine = QStringLiteral("\r\n");
    QString corpo;
    qint64 totale = 0;
    const QString primo = righe.empty() ? QString() : righe.front().Codice;
    for (const TRigaAtom& r : righe) {
        // The comparison uses the code as read, so rows A, B, A with the substitute X are written
        // X, B, X.
        const QString codice = !codiceSostitutivo.isEmpty() && r.Codice == primo ? codiceSostitutivo : r.Codice;
        const qint64 q = intero(r.Quantita);
        corpo += QStringLiteral("<OrderRow Type=\"Article\">") + fine;
        corpo += QStringLiteral("<Article ") + attributo("Code", codice) + QLatin1Char(' ') +
                 attributo("Size", TagliaAtom(r.Estensione)) + QLatin1Char(' ') + attributo("Material", r.Materiale) +
                 QLatin1Char(' ') + attributo("Quantity", QString::number(q)) + QStringLiteral(" />") + fine;
        corpo += QStringLiteral("</OrderRow>") + fine;
        // Adds the rounded quantities so that Total agrees with the rows: 1.5 and 1.5 are written
        // as 2 and 2 with a total of 4, not 3.
        totale += q;
    }
    QString testo = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + fine +
                    QStringLiteral("<OrderList Count=\"1\">") + fine + QStringLiteral("<Order ") + attributo("Code", numero) +
                    QLatin1Char(' ') + attributo("Total", QString::number(totale)) + QLatin1Char(' ') +
                    attributo("Count", QString::number(righe.size())) + QLatin1Char('>') + fine + corpo + fine +
                    QStringLiteral("</Order>") + fine + QStringLiteral("</OrderList>") + fine;
    return testo.toUtf8();
}

void EsportaOrdineAtom(plat::Database& db, plat::Transaction& tr, qint64 idOrdine, const QString& percorso,
                       const QString& codiceSostitutivo)
{
    // There is no commit or rollback in this function; a transaction started here is left to the
    // caller.
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.QUANTITAINCIFRE, "
                                     "O.NDOCUMENTO FROM ORDC O JOIN RIGHEORDC R ON R.CODICEDOCUMENTO = O.ID WHERE O.ID = :ID "
                                     "AND R.CODICEARTICOLO IS NOT NULL AND R.QUANTITAINCIFRE > 0 ORDER BY R.NRIGA"),
                      {{QStringLiteral("ID"), idOrdine}});
    std::vector<TRigaAtom> righe;
    QString numero;
    for (st.execQuery(); !st.eof(); st.next()) {
        righe.push_back({st.field(0).asString().trimmed(), st.field(1).asString().trimmed(), st.field(2).asString().trimmed(),
                         st.field(3).asFloat()});
        numero = st.field(4).asString().trimmed();
    }
    st.close();
    ScriviFileIntero(percorso, FileOrdineAtom(numero, righe, codiceSostitutivo), TSostituzione::Sostituisci);
}

void RegistraExportAtom()
{
    RegistraApertura(Finestre::ExportAtomOrdine, [](TRichiestaApertura& r) {
        r.Esito = false;
        TTabXForm* ctx = r.SlotContesto ? *r.SlotContesto : nullptr;
        // Thrown before the try, so it reaches whoever asked for the opening instead of being
        // shown here.
        if (!ctx) throw plat::DbError(TestoFinestraNonDisponibile());
        try {
            EsportaOrdineAtom(ctx->IBDatabase1, ctx->IBTransaction1, r.Codice.toLongLong(),
                              r.Valori[QStringLiteral("File")].toString(),
                              r.Valori[QStringLiteral("CodiceSostitutivo")].toString().trimmed());
            r.Esito = true;
        } catch (const ErroreIO& e) {
            Errore(e.text());
        } catch (const plat::DbError& e) {
            Errore(QStringLiteral("Errore nella lettura dell'ordine:\r") + e.text());
        }
    });
}

} // namespace warf
