/*
 * Fills the print tables of one order, customer or supplier, by running a single procedure whose
 * differences come from a policy object. PopolaTabelleKelvOrdine reads the header, then the rows,
 * derives totals, VAT and season from them, and inserts the header row before handing the same row
 * reading to the line writer. The policy also decides whether the session is drawn before the
 * first read or just ahead of the rows. The location reader is built only when policy and setting
 * ask for it, and the row policy calls it back, so it has to live until the lines are written. A
 * failed header does not stop the lines, but it makes the result false.
 */
#include "printing/orders/Kelv2012Ordini.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagNote.h"
#include "framework/context/TabXForm.h"
#include "framework/print/SessioneStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/orders/TabelleStampaOrdC.h"
#include "printing/orders/TabelleStampaOrdF.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A missing column, a NULL and a text of blanks all come back as the empty string, so callers need
// only isEmpty() to detect an absent code.
QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// Sets only the names and tables; every other choice rests on the defaults of TPoliticaKelvOrdine,
// so changing a default there changes this print.
TPoliticaKelvOrdine politicaOrdC()
{
    TPoliticaKelvOrdine p;
    p.Documento = QStringLiteral("ORDC");
    p.Righe = QStringLiteral("RIGHEORDC");
    p.Testate = &TabellaStOrdC2Testate;
    p.RigheStampa = &TabellaStOrdC2Righe;
    return p;
}

// Switches off each default that belongs to the customer order, so a new flag that defaults to
// true also applies here until it is cleared.
TPoliticaKelvOrdine politicaOrdF()
{
    TPoliticaKelvOrdine p;
    p.Documento = QStringLiteral("ORDF");
    p.Righe = QStringLiteral("RIGHEORDF");
    p.Testate = &TabellaStOrdF3Testate;
    p.RigheStampa = &TabellaStOrdF3Righe;
    p.SessionePrima = true;
    p.Intestatario = false;
    p.NoteSenzaTag = false;
    p.TotaliIva = false;
    p.StagioneEstensioneNulla = false;
    p.UbicazioniEPrezzi = false;
    p.Ordine = TOrdineRigheGriglia::CodiceECartone;
    p.FileErroreTestata = QStringLiteral("errore.sql");
    return p;
}

// The suffix picks the target columns: an empty one fills RAGSOC, INDIRIZZO and so on, while
// "DEST" fills RAGSOCDEST, INDIRIZZODEST and the rest of the destination block.
void bloccoIndirizzo(TInserimentoStampa& ins, const TBloccoIndirizzo& b, const QString& suffisso)
{
    ins.Imposta(QStringLiteral("RAGSOC") + suffisso, b.RagSoc);
    ins.Imposta(QStringLiteral("INDIRIZZO") + suffisso, b.Indirizzo);
    ins.Imposta(QStringLiteral("CAP") + suffisso, b.Cap);
    ins.Imposta(QStringLiteral("CITTA") + suffisso, b.Citta);
    ins.Imposta(QStringLiteral("PROVINCIA") + suffisso, b.Provincia);
    ins.Imposta(QStringLiteral("NAZIONE") + suffisso, b.Nazione);
}

} // namespace

const TPoliticaKelvOrdine& PoliticaKelvOrdC()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TPoliticaKelvOrdine p = politicaOrdC();
    return p;
}

const TPoliticaKelvOrdine& PoliticaKelvOrdF()
{
    static const TPoliticaKelvOrdine p = politicaOrdF();
    return p;
}

// ---------------------------------------------------------------- locations

struct TUbicazioniArticolo::Dati {
    // Declared before the statement, which is built on its address: members are destroyed in
    // reverse order, so the statement goes while its transaction still exists.
    plat::Transaction tr;
    plat::Statement st;
    QString magazzino;
    bool nessuna = false;
    Dati(TTabXForm* ctx) : tr(&ctx->IBDatabase1), st(&ctx->IBDatabase1, &tr) {}
};

TUbicazioniArticolo::TUbicazioniArticolo(TTabXForm* ctx, const QString& magazzino, int quante)
    : d_(std::make_unique<Dati>(ctx))
{
    d_->magazzino = magazzino;
    // With a count below 1 the query text still says FIRST 1, because of the qMax below, but the
    // call operator returns NULL before running it.
    d_->nessuna = quante < 1;
    // Read committed with rec_version reads the last committed version of a row even while another
    // transaction is changing it, and nowait keeps the print from waiting on a lock.
    d_->tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                     QStringLiteral("nowait")};
    // The count is a number of our own, never outside text.
    d_->st.setSql(QStringLiteral(
                      "SELECT FIRST %1 S.UBICAZIONE, MAX(D.DATADOCUMENTO) AS ARRIVO FROM ANASERMAG S "
                      "LEFT JOIN DDTCAR D ON D.ID = S.RIFIDDOCINGRESSO LEFT JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO "
                      "WHERE S.CODICEARTICOLO = :A AND S.PRESENTE = 1 AND S.UBICAZIONE IS NOT NULL AND S.UBICAZIONE <> '' "
                      "AND (L.MAGAZZINOCOLLEGATO IS NULL OR CAST(L.MAGAZZINOCOLLEGATO AS VARCHAR(20)) = :M) "
                      "GROUP BY S.UBICAZIONE ORDER BY 2 DESC NULLS LAST, 1")
                      .arg(qMax(quante, 1)));
}

TUbicazioniArticolo::~TUbicazioniArticolo()
{
    // The transaction started by the first article stays open between calls, so it is ended here.
    if (d_->tr.inTransaction()) d_->tr.forceEnd();
}

QVariant TUbicazioniArticolo::operator()(const QString& articolo)
{
    if (d_->nessuna) return QVariant();
    d_->tr.startIfNeeded();
    d_->st.setParam(QStringLiteral("A"), articolo);
    d_->st.setParam(QStringLiteral("M"), d_->magazzino.trimmed());
    QStringList l;
    for (d_->st.execQuery(); !d_->st.eof(); d_->st.next()) l << d_->st.field(0).asString().trimmed();
    // Closes only the cursor; the statement and the open transaction serve the next article.
    d_->st.close();
    return l.isEmpty() ? QVariant() : QVariant(l.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------- the print

bool PopolaTabelleKelvOrdine(TDataModuleLert* dm, qint64 id, const std::function<TSessioneStampa&()>& nuovaSessione,
                             const TPoliticaKelvOrdine& p)
{
    TTabXForm* ctx = dm->Contesto();
    const TParametriLettura perId{{QStringLiteral("ID"), id}};
    // A null pointer means the session is still to be drawn further down, so nuovaSessione is
    // called once under either policy.
    TSessioneStampa* s = p.SessionePrima ? &nuovaSessione() : nullptr;

    // The order with the descriptions of its codes and its line's warehouse.
    const QVariantMap t = LeggiTestataStampa(ctx, p.Documento, id, QStringLiteral(", LI.MAGAZZINOCOLLEGATO AS D_MAGAZZINO"),
                                             QStringLiteral(" LEFT JOIN LINEE LI ON LI.NOME = A.LINEA"));
    const QString magazzino = testo(t, "D_MAGAZZINO");

    // The locations of the lines, when the company shows them.
    std::unique_ptr<TUbicazioniArticolo> ubicazioni;
    if (p.UbicazioniEPrezzi && ctx->ValoreTabX(QStringLiteral("StOrdCEsponiPos"), false).trimmed() == QLatin1String("1")) {
        const int quante = InteroStampa(ctx->ValoreTabX(QStringLiteral("StOrdCEsponiPos_N"), false), 5);
        // An order whose line has no linked warehouse takes the locations of the current one.
        ubicazioni = std::make_unique<TUbicazioniArticolo>(
            ctx, magazzino.isEmpty() ? dm->ModuloMagazzino->MagazzinoCorrente : magazzino, quante);
    }

    if (!s) s = &nuovaSessione();

    // The rows, read once for the lines and the season.
    TPoliticaRigheGriglia righe;
    righe.Taglie = &PoliticaTaglieOrdini();
    righe.EstensioneNullaAbbinata = false;
    righe.Ordine = p.Ordine;
    righe.Pezzi = TPezziSlotGriglia::ParteIntera;
    righe.Prezzo = p.UbicazioniEPrezzi ? TPrezzoRigheGriglia::SuiPezziArrotondati : TPrezzoRigheGriglia::Nessuno;
    righe.CartoneVuotoNullo = false;
    // The lambda refers to the local pointer, and this policy is passed to both the read and the
    // write of the lines, so the reader must not be released between them. Without a reader the
    // callback stays unset.
    if (ubicazioni) righe.Ubicazioni = [&](const QString& a) { return (*ubicazioni)(a); };
    // The same start goes to the read and to the write of the lines, which must agree on it.
    const int inizioCartone = InizioTipoCartone(dm->ModuloMagazzino->ValoreStdCompSeriali());
    const TLetturaGriglia lettura = LeggiRigheGrigliaTaglie(ctx, p.Righe, id, inizioCartone, righe);

    // Totals of every row, those on no line included: summed by the read of
    // the rows, or by the engine where that read could not sum them exactly.
    QVariant pezzi, importo;
    // Both sums are needed: if either is missing, both come from the query, so pieces and amount
    // have one source.
    if (lettura.TotalePezzi && lettura.TotaleImporto) {
        pezzi = *lettura.TotalePezzi;
        importo = *lettura.TotaleImporto;
    } else {
        // COALESCE gives 0 for an order without rows. The table name cannot be a bound parameter,
        // hence the identifier check.
        const QVariantMap totali = LeggiRiga(ctx,
                                             QStringLiteral("SELECT COALESCE(SUM(QUANTITAINCIFRE), 0) AS PEZZI, "
                                                            "COALESCE(SUM(IMPORTO), 0) AS IMPORTO FROM %1 WHERE CODICEDOCUMENTO = :ID")
                                                 .arg(checkedIdentifier(p.Righe)),
                                             perId);
        pezzi = totali.value(QStringLiteral("PEZZI"));
        importo = totali.value(QStringLiteral("IMPORTO"));
    }
    const double imponibile = NumeroStampa(importo);
    QVariantMap iva;
    if (p.TotaliIva)
        iva = LeggiRiga(ctx,
                        QStringLiteral("SELECT V.DESCRIZIONERIDOTTA, V.ALIQUOTA FROM CLIENTI C JOIN CODIVA V ON "
                                       "CAST(V.CODICE AS VARCHAR(20)) = TRIM(C.CODIVAABITUALE) WHERE C.CODICE = :C"),
                        {{QStringLiteral("C"), testo(t, "CODICECLIENTE")}});
    // An amount of 200 at a rate of 22 gives 44 of tax and a document total of 244. The result is
    // written only under TotaliIva.
    const double impostaIva = imponibile * NumeroStampa(iva.value(QStringLiteral("ALIQUOTA"))) / 100;

    // The season: of the first row whose article's class is in the list
    // (a row without extension only where it matches an article without one).
    QVariant stagione;
    {
        QStringList viste;
        for (const auto& [classe, conEstensione] : lettura.Classi) {
            // A row skipped for its missing extension does not mark its class as seen. With the
            // supplier policy, class X first without and then with an extension is therefore still
            // looked up at the second row.
            if (classe.isEmpty() || viste.contains(classe) || (!conEstensione && !p.StagioneEstensioneNulla)) continue;
            viste << classe;
            const QVariantMap c = LeggiRiga(ctx, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM CLASSIFICAZIONE2 WHERE DESCRIZIONE = :D"),
                                            {{QStringLiteral("D"), classe}});
            // A class found in the list ends the search even when its description is NULL; the
            // season then stays NULL.
            if (!c.isEmpty()) {
                stagione = c.value(QStringLiteral("DESCRIZIONE1"));
                break;
            }
        }
    }

    // The header row, every value bound.
    bool testataOk = true;
    TInserimentoStampa ins(*s, p.Testate());
    ins.FileErrore = p.FileErroreTestata;
    // The customer and supplier reads inside this block count as part of the header: if one
    // throws, the header is reported as failed and not inserted.
    try {
        ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s->Codice());
        ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        ins.Imposta(QStringLiteral("NDOCUMENTO"), t.value(QStringLiteral("NDOCUMENTO")));
        for (const char* c : {"DATADOCUMENTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "PESO", "ASPETTOBENI",
                              "OPERATORE", "INFO1", "INFO2", "DATACONSEGNA"})
            ins.ImpostaComeLetto(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
        const QString note = t.value(QStringLiteral("NOTE")).toString();
        ins.Imposta(QStringLiteral("NOTE1"), p.NoteSenzaTag ? tagnote::EliminaTag(note) : note);
        ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE"), t.value(QStringLiteral("D_VETTORE")));
        ins.Imposta(QStringLiteral("CAUSALETRASPORTO"), t.value(QStringLiteral("D_CAUSALE")));
        ins.Imposta(QStringLiteral("PORTO"), t.value(QStringLiteral("D_PORTO")));
        // A NULL count of packages is written as 0.
        ins.ImpostaTalQuale(QStringLiteral("COLLI"), t.value(QStringLiteral("COLLI")).isNull() ? 0 : t.value(QStringLiteral("COLLI")).toInt());
        ins.Imposta(QStringLiteral("OPERATOREDESCRIZIONE"), t.value(QStringLiteral("D_OPERATORE")));
        ins.Imposta(QStringLiteral("CODICECLIENTE"), t.value(QStringLiteral("CODICECLIENTE")));
        if (p.Intestatario) {
            const QVariantMap cliente = LeggiClienteStampa(ctx, testo(t, "CODICECLIENTE"));
            const QString codiceIntestatario = testo(t, "CODICEINTESTATARIOFATT");
            ins.Imposta(QStringLiteral("PI"), cliente.value(QStringLiteral("PI")));
            // Without an invoice holder the customer fills the main block and no destination is
            // set. With one, the holder takes the main block and the customer moves to the DEST
            // columns.
            if (codiceIntestatario.isEmpty()) {
                bloccoIndirizzo(ins, BloccoIndirizzo(cliente), QString());
            } else {
                bloccoIndirizzo(ins, BloccoIndirizzo(LeggiClienteStampa(ctx, codiceIntestatario)), QString());
                bloccoIndirizzo(ins, BloccoIndirizzo(cliente), QStringLiteral("DEST"));
            }
        } else {
            const QString codice = testo(t, "CODICECLIENTE");
            // An order without a supplier code skips the query and goes on with an empty record.
            const QVariantMap fornitore =
                codice.isEmpty() ? QVariantMap()
                                 : LeggiRiga(ctx, QStringLiteral("SELECT * FROM FORNITO WHERE CODICE = :C"), {{QStringLiteral("C"), codice}});
            ins.Imposta(QStringLiteral("PI"), fornitore.value(QStringLiteral("PI")));
            bloccoIndirizzo(ins, BloccoIndirizzo(fornitore), QString());
            for (const char* c : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"})
                ins.Imposta(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
        }
        ins.Imposta(QStringLiteral("STAGIONE"), stagione);
        ins.Imposta(QStringLiteral("MAGAZZINO"), magazzino);
        ins.ImpostaTalQuale(QStringLiteral("TOTALEARTICOLI"), NumeroStampa(pezzi));
        if (p.TotaliIva) {
            for (const char* c : {"RIFNUMWEB", "SERDOC", "LINEA", "CODICEPAGAMENTO"})
                ins.ImpostaComeLetto(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            ins.Imposta(QStringLiteral("DESCRIZIONEPAGAMENTO"), t.value(QStringLiteral("D_PAGAMENTO")));
            ins.ImpostaTalQuale(QStringLiteral("TOTALEIMPONIBILE"), imponibile);
            ins.Imposta(QStringLiteral("TIPOIVA"), iva.value(QStringLiteral("DESCRIZIONERIDOTTA")));
            ins.ImpostaTalQuale(QStringLiteral("TOTALEIVA"), impostaIva);
            ins.ImpostaTalQuale(QStringLiteral("TOTALEDOCUMENTO"), imponibile + impostaIva);
            ins.ImpostaComeLetto(QStringLiteral("AGENTE_CODICE"), t.value(QStringLiteral("AGENTE")));
            ins.Imposta(QStringLiteral("AGENTE_DESCRIZIONE"), t.value(QStringLiteral("D_AGENTE")));
        }
        ins.Esegui();
    } catch (const std::exception&) {
        // The engine's text is read from the exception in flight, so it has to be taken inside
        // this handler.
        if (p.FileErroreTestata.isEmpty())
            Errore(QStringLiteral("Errore interno durante il popolamento della tabella testate di appoggio per la stampa:") +
                   QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        else
            Errore(QStringLiteral("Errore interno durante il popolamento della  tabella testate di appoggio per la stampa"));
        // Only remembered here, so that the lines below are still written before the caller gets
        // false.
        testataOk = false;
    }

    // The lines, committed with the header.
    if (!ScriviRigheGrigliaTaglie(ctx, *s, lettura, p.RigheStampa(), inizioCartone, righe)) return false;
    // Reached once the lines are written; it is still false when the header failed.
    return testataOk;
}

} // namespace warf
