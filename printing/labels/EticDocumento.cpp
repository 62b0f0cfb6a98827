/*
 * Turns one stored document into label rows and checks the document fields typed by the user.
 * TipoEticDoc supplies the table names and flags from which the single reader builds its two
 * queries, so the four document kinds share one code path. LeggiDocumentoEtic picks the
 * transaction and calls that reader, first for the header and then for the rows. The two checks at
 * the end work on values already in memory and touch no database.
 */
#include "printing/labels/EticDocumento.h"

#include <QDate>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

const TipoDocEtic& TipoEticDoc(DocEtic tipo)
{
    // The table is indexed by the numeric value of the enum, so its rows must stay in the order of
    // DocEtic: OrdC has the value 2 and takes the third row.
    static const TipoDocEtic tipi[] = {
        {DocEtic::DDT, "DDT", "RIGHEDDT", "Stampa etichette DDT - Utente: ", "DDT", "Documento fornitore", true, false,
         "CODICEFORNITORE"},
        {DocEtic::DDTCarico, "DDTCAR", "RIGHEDDTCAR", "Stampa etichette DDT carico - Utente: ", "DDT CAR.",
         "Documento fornitore", true, false, "CODICEFORNITORE"},
        {DocEtic::OrdC, "ORDC", "RIGHEORDC", "Stampa etichette ordine cliente - Utente: ", "ORD. CLI.", "Documento",
         false, true, nullptr},
        {DocEtic::OrdF, "ORDF", "RIGHEORDF", "Stampa etichette ordine fornitore - Utente: ", "ORD. FOR.",
         "Documento fornitore", false, true, "CODICECLIENTE"},
    };
    return tipi[int(tipo)];
}

namespace {

QString testo(plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); }
double numero(plat::Statement& st, int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); }

void leggi(plat::Database* db, plat::Transaction* tr, const TipoDocEtic& t, qint64 id, bool diciture, DocumentoEtic& d)
{
    const QString testata = QString::fromLatin1(t.testata), righe = QString::fromLatin1(t.righe);
    {
        plat::Statement st(db, tr);
        // A column the header table does not have is replaced by a typed NULL, so the four results
        // keep positions 0 to 3 for each kind. A document without a header row leaves the header
        // texts empty and its rows are still read.
        st.setSql(QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, %1, %2 FROM %3 WHERE ID = :ID")
                      .arg(t.dataConsegna ? QStringLiteral("DATACONSEGNA") : QStringLiteral("CAST(NULL AS DATE)"),
                           t.fornitore ? QString::fromLatin1(t.fornitore) : QStringLiteral("CAST(NULL AS VARCHAR(10))"),
                           testata));
        st.setParam(QStringLiteral("ID"), id);
        st.execQuery();
        if (!st.eof()) {
            d.dataDoc = st.field(0).isNull() ? QString() : plat::dateToStr(st.field(0).asDate());
            d.nDoc = testo(st, 1);
            d.dataConsegna = st.field(2).isNull() ? QString() : plat::dateToStr(st.field(2).asDate());
            d.codFor = testo(st, 3);
        }
        st.close();
    }
    plat::Statement st(db, tr);
    // The left join keeps a row whose article is missing from ANAMAG; it comes out with id 0 and
    // its own code. COALESCE makes a null and an empty extension match. For the notes the first
    // count is what the order movement delivered, so a row without a movement starts at 0.
    st.setSql(QStringLiteral("SELECT A.ID, R.CODICEARTICOLO, R.ESTENSIONECODICE, A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, "
                             "A.DESCRIZIONE2, R.QUANTITAINCIFRE, %1, %2 FROM %3 R "
                             "LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO "
                             "AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') %4"
                             "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO IS NOT NULL ORDER BY R.NRIGA")
                  .arg(t.daOrdine ? QStringLiteral("M.QUANTITAEVASA") : QStringLiteral("R.QUANTITAINCIFRE"),
                       diciture ? QStringLiteral("R.UBICAZIONE, R.CODICECARTONE, R.SERIALE")
                                : QStringLiteral("CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1))"),
                       righe, t.daOrdine ? QStringLiteral("LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD ") : QString()));
    st.setParam(QStringLiteral("ID"), id);
    for (st.execQuery(); !st.eof(); st.next()) {
        RigaEticDoc r;
        r.id = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        r.codiceRiga = testo(st, 1);
        r.estensioneRiga = testo(st, 2);
        r.codice = testo(st, 3);
        r.estensione = testo(st, 4);
        r.descrizione1 = testo(st, 5);
        r.descrizione2 = testo(st, 6);
        r.qtaDoc = numero(st, 7);
        r.qtaStampa = numero(st, 8);
        r.ubicazione = testo(st, 9);
        r.codiceCartone = testo(st, 10);
        r.seriale = testo(st, 11);
        d.righe.push_back(std::move(r));
    }
    st.close();
}

} // namespace

DocumentoEtic LeggiDocumentoEtic(plat::Database* db, plat::Transaction* principale, DocEtic tipo, const QString& id,
                                 bool diciture)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    // A text such as "12a" stops here, before any statement runs.
    if (!ok) throw std::invalid_argument("identificativo del documento non valido");
    const TipoDocEtic& t = TipoEticDoc(tipo);
    DocumentoEtic d;
    // The delivery date flag also separates orders from notes: the kinds without it use the
    // caller's transaction, which is left open.
    if (!t.dataConsegna) {
        principale->startIfNeeded();
        leggi(db, principale, t, n, diciture, d);
        return d;
    }
    // An order is read on a transaction of its own, never written.
    plat::Transaction tr(db);
    tr.start();
    try {
        leggi(db, &tr, t, n, diciture, d);
    } catch (...) {
        tr.rollback();
        throw;
    }
    tr.rollback();
    return d;
}

// Stops at the first article that has two different values in one of the three sets. An empty text
// counts as a value: batch "" on one row and "L1" on another already make a difference. Rows read
// without `diciture` hold empty texts and give false.
bool RipetizioniVariate(const std::vector<RigaEticDoc>& righe)
{
    std::map<std::pair<QString, QString>, std::set<QString>[3]> valori;
    for (const RigaEticDoc& r : righe) {
        auto& v = valori[{r.codiceRiga, r.estensioneRiga}];
        v[0].insert(r.codiceCartone);
        v[1].insert(r.seriale);
        v[2].insert(r.ubicazione);
        if (v[0].size() > 1 || v[1].size() > 1 || v[2].size() > 1) return true;
    }
    return false;
}

ControlloEtic ControllaDocumentoEtic(const QString& tipoDoc, const QString& dataDoc, const QString& nDoc,
                                     const QString& dataConsegna)
{
    QDate d;
    if (tipoDoc.trimmed().isEmpty())
        return {CampoEtic::TipoDoc, QStringLiteral("Attenzione: indicare il tipo documento del fornitore")};
    if (dataDoc.trimmed().isEmpty())
        return {CampoEtic::DataDoc, QStringLiteral("Attenzione: indicare la data documento del fornitore")};
    if (!plat::strToDate(dataDoc.trimmed(), d))
        return {CampoEtic::DataDoc, QStringLiteral("Attenzione: inserire una data documento del fornitore valida")};
    if (nDoc.trimmed().isEmpty())
        return {CampoEtic::NumeroDoc, QStringLiteral("Attenzione: indicare il numero documento del fornitore")};
    QDate consegna;
    // An empty delivery date is accepted and leaves `consegna` null, while a typed one must parse.
    if (!dataConsegna.trimmed().isEmpty() && !plat::strToDate(dataConsegna.trimmed(), consegna))
        return {CampoEtic::DataConsegna, QStringLiteral("Attenzione: inserire una data consegna valida")};
    return {CampoEtic::Nessuno, QString(), consegna};
}

} // namespace warf
