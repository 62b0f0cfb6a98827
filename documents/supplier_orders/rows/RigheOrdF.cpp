/*
 * Configures the shared row core for supplier orders and loads one order through it. The column
 * list, table names and save switches are gathered into one settings value, which the TTestoOrdF
 * constructor completes and hands to its base. Both public loads end in carica, which resets the
 * order's state, reads the header with supplier and currency in one query, then passes the id and
 * sort columns to caricaRighe. After the rows are read, righeLette may take the document's VAT
 * code from them.
 */
#include "documents/supplier_orders/rows/RigheOrdF.h"

#include <algorithm>
#include <cmath>

#include "documents/core/correlazioni/CorrelazOrdF.h"
#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

const TColonneRighe& ColonneTestoOrdF()
{
    // Built on the first call and kept for the program's life, so references and column pointers
    // taken from it stay valid.
    static const TColonneRighe c = [] {
        TColonneRighe r = ColonneArticoloRiga(false);
        // The serial is written as it is (it links the row to a customer
        // order); the carton codes are typed texts; the number before a
        // sort of the quick rows is carried unchanged.
        for (const TColonnaRiga& x : {
                 ColonnaRiga("SERIALE", QStringLiteral("Seriale")),
                 ColonnaRiga("DATACONSEGNA", QStringLiteral("Data consegna")),
                 ColonnaTesto("CODICECARTONE", QStringLiteral("Codice cartone")),
                 ColonnaTesto("SERIALECARTONE", QStringLiteral("Seriale cartone")),
                 ColonnaInterna("NRIGAORIG", QStringLiteral("N.orig.")),
             })
            r.push_back(x);
        return r;
    }();
    return c;
}

// Fills the display column in place, matching each row's trimmed serial with the customer orders
// found for this order. Does nothing unless both the serial and the display column are among
// `colonne`.
void RiferimentiCorrelati(plat::Database& db, const QString& id, const QStringList& colonne,
                          std::vector<std::vector<QVariant>>& righe)
{
    const int s = int(colonne.indexOf(QStringLiteral("SERIALE")));
    const int r = int(colonne.indexOf(QString::fromLatin1(kColonnaCorrelato)));
    if (s < 0 || r < 0) return;
    // A null serial, a blank one and a row too short to hold the column all count as no serial.
    auto seriale = [s](const std::vector<QVariant>& riga) {
        return size_t(s) < riga.size() && !riga[size_t(s)].isNull() ? riga[size_t(s)].toString().trimmed() : QString();
    };
    // An order without serials costs no query.
    if (std::none_of(righe.begin(), righe.end(), [&](const auto& riga) { return !seriale(riga).isEmpty(); })) return;
    // One statement names the customer orders of every serial of the order.
    TCorrelazOrdFLoader caricatore;
    caricatore.Database = &db;
    const QHash<QString, QString> rif = caricatore.CaricaRifOrdiniCorrelati(id.trimmed().toLongLong());
    for (std::vector<QVariant>& riga : righe) {
        const QString k = seriale(riga);
        // A serial that has no customer order leaves the cell as it was.
        if (!k.isEmpty() && size_t(r) < riga.size() && rif.contains(k)) riga[size_t(r)] = rif.value(k);
    }
}

TImpostazioniRighe ImpostazioniRigheOrdF(bool correlazioni)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = QStringLiteral("ORDF");
    imp.TabellaRighe = QStringLiteral("RIGHEORDF");
    imp.Colonne = ColonneTestoOrdF();
    imp.ImportoRiga = ImportoRigaOrdineNonArrotondato;
    // The window's other datasets share the main transaction: the save
    // starts from it as it stands.
    imp.NuovaIstantaneaAlSalvataggio = false;
    // An order's rows page reads on the attachment's read transaction while
    // the main one is not active; on it while the window's datasets hold it.
    imp.CaricaSenzaAvvio = true;
    // The article's notes follow a hooked article as descriptive rows.
    imp.RiportoNoteArticolo = {QStringLiteral("AbilitaRiportoNoteArtOrdF")};
    // The column and its filler are set together: the filler looks the column up by name and would
    // return at once without it.
    if (correlazioni) {
        imp.CampiSoloVista.push_back({QString::fromLatin1(kColonnaCorrelato), TitoloColonnaOrdF(QString::fromLatin1(kColonnaCorrelato)),
                                      kLarghezzaCorrelato});
        imp.ValoriSoloVista = RiferimentiCorrelati;
    }
    return imp;
}

QStringList OrdineTestoOrdF(int tipoOrdinamento)
{
    if (tipoOrdinamento == 1) return {QStringLiteral("CODICEARTICOLOCLIFOR")};
    return {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")};
}

QString TitoloColonnaOrdF(const QString& colonna)
{
    // Tested first because this column is not in the stored list searched below. A name found in
    // neither gives an empty title.
    if (colonna.compare(QLatin1String(kColonnaCorrelato), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rag. Soc. Cli. Corr.");
    const TColonnaRiga* c = TrovaColonna(ColonneTestoOrdF(), colonna);
    return c ? c->Titolo : QString();
}

namespace {

// An empty step is not added, since calling an empty std::function throws.
TImpostazioniRighe ConPasso(TImpostazioniRighe imp, std::function<QString(TAmbitoScrittura&, const QString&)> passo,
                            bool conferma)
{
    if (passo) imp.PassiDopoInserimenti.push_back(std::move(passo));
    imp.ConfermaAlSalvataggio = conferma;
    return imp;
}

} // namespace

TTestoOrdF::TTestoOrdF(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool correlazioni,
                       std::function<QString(TAmbitoScrittura&, const QString&)> passo, bool conferma)
    : TTestoDocumento(db, tr, stato, ConPasso(ImpostazioniRigheOrdF(correlazioni), std::move(passo), conferma),
                      {.SenzaDataOggi = false, .TotaleDocumentoIvato = true})
{
}

TTestoOrdF::~TTestoOrdF() = default;

void TTestoOrdF::CaricaTesto(const QString& id) { carica(id, {}); }

void TTestoOrdF::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    carica(id, OrdineTestoOrdF(tipoOrdinamento));
}

// Resets the order's own fields before the query, so nothing of the previous order survives when
// the new one is not found. CodIvaDocumento is deliberately left out of the reset. An empty
// `ordine` means plain row order.
void TTestoOrdF::carica(const QString& id, const QStringList& ordine)
{
    IdOrdine = id;
    CodiceFornitore.clear();
    CodIvaAbituale.clear();
    Divisa.clear();
    InValuta = false;
    iniziaCaricamento();

    // Prepared once for the rows' life: every order opened reads by it, on
    // the transaction the rows are read on.
    const std::shared_ptr<plat::Statement> testata = Righe().IstruzionePreparata(QStringLiteral("CaricaTesto.Testata"));
    plat::Statement& st = *testata;
    // Set at each load, not just once: the prepared statement outlives a load, while the
    // transaction the rows are read on can change between loads.
    st.setTransaction(&Righe().TransazioneCaricamento());
    // The left joins keep the order's row even when its supplier or currency has no record; the
    // joined fields are then null. An id that is not a number is looked up as 0.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.MOSTRAINVALUTA, A.DIVISA, "
                                     "B.CODICE AS FORNITORE, B.RAGSOC, B.NOTETECNICHE, B.CODIVAABITUALE, "
                                     "C.DESCRIZIONE AS DESCRDIVISA FROM ORDF A "
                                     "LEFT JOIN FORNITO B ON B.CODICE = A.CODICECLIENTE "
                                     "LEFT JOIN DIVISE C ON C.CODICE = A.DIVISA WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id.trimmed().toLongLong()}});
    st.execQuery();
    if (st.eof()) {
        // Deleted meanwhile: nothing to show.
        st.close();
        // Ends the emptied load here in place of caricaRighe, so no rows are read for a missing
        // order.
        Righe().FineSvuotamento();
        return;
    }
    auto t = [&](const char* c) { return st.fieldByName(QString::fromLatin1(c)).asString(); };
    Testata.DataDocumento = st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    Testata.NDocumento = t("NDOCUMENTO");
    Testata.RagSoc = t("RAGSOC");
    // Taken from the order itself, not from the joined supplier, so the code is known even when
    // the supplier's record is gone.
    CodiceFornitore = t("CODICECLIENTE").trimmed();
    Testata.CodiceCliFor = CodiceFornitore;
    InValuta = t("MOSTRAINVALUTA").trimmed() == QLatin1String("1");
    Divisa = t("DIVISA").trimmed();
    // The caption needs the flag, but Divisa is filled either way: an order in a foreign currency
    // with MOSTRAINVALUTA "0" has Divisa set and no caption.
    if (InValuta) Testata.Valuta = QStringLiteral("Valuta corrente: ") + t("DESCRDIVISA");
    Descrizione2NeiDoc = ChiedeDescrizione2(t("NOTETECNICHE"));
    // FORNITORE is the joined record's key, so null here means that no supplier was found; the
    // usual VAT code then stays empty.
    if (!CodiceFornitore.isEmpty() && !st.fieldByName(QStringLiteral("FORNITORE")).isNull())
        CodIvaAbituale = t("CODIVAABITUALE").trimmed();
    st.close();
    caricaRighe(id, ordine);
}

void TTestoOrdF::righeLette(const TCaricamentoRighe& c)
{
    // The first code found wins and later loads do not replace it: an order giving 22 followed by
    // one giving 10 leaves "22". A value of 0 or less is ignored, so a later load can still supply
    // the code.
    if (CodIvaDocumento.isEmpty() && c.PrimoCodIva > 0) CodIvaDocumento = QString::number(c.PrimoCodIva);
}

} // namespace warf
