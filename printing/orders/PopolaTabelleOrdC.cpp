// The standard filler of a customer order's print session: one header row
// per page, the order's rows spread over the pages, the second-unit total
// on every header row, then the blank rows that fill the last page.
#include <QCheckBox>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lert/TotaleDaPagare.h"
#include "documents/core/tags/TagsFoto.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/print/PagineStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/TabelleStampaOrdC.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

QString conApici(QString s) { return s.replace(QLatin1Char('\''), QChar(0x00B4)); }

// What a row reads of its article's records and its VAT code.
struct TVoceArticolo {
    QVariant aliquota, ubicazione, qUtile, progMag, noteArticolo, dicitura, info7, descrCliente;
};

// A value as the joins compare it: trailing blanks aside, NULL apart from
// every text (with `vuotoSeNullo` as the empty text).
void chiave(QString& k, const QVariant& v, bool vuotoSeNullo = false)
{
    if (v.isNull() && !vuotoSeNullo) {
        k += QLatin1Char('N');
    } else {
        const QString t = v.toString();
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
        k += QLatin1Char('V');
        k += QStringView(t).left(n);
    }
    k += QChar(0);
}

// The article, extension (a NULL as the empty one) and VAT code of a row
// as its look-ups find them.
QString ChiaveArticoloStampa(const QVariant& articolo, const QVariant& estensione, const QVariant& iva)
{
    QString k;
    k.reserve(48);
    chiave(k, articolo);
    chiave(k, estensione, true);
    chiave(k, iva);
    return k;
}

// The street of a party as it prints: the address and its house number.
QString via(const QVariantMap& m) { return m.isEmpty() ? QString() : IndirizzoConCivico(m); }

// The columns of an order row the print reads.
const char* const kColonneLette[] = {
    "NRIGA", "CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE", "NUMERATA", "UDM", "QUANTITAINCIFRE",
    "QUANTITAINLETTERE", "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO", "CODIVA", "QUANTITAINPREPARAZIONE",
    "QUANTITAINCONSEGNA", "QUANTITAFATTURATA", "QDISPCREAZ", "NOTE", "PERCPROVVIGIONE", "AGENTE", "SERIALE", "UBICAZIONE",
    "DATASCADENZA", "DATACONSEGNA"};

// The columns the total to pay reads of the rows (TotaleDaPagareDocumento).
const char* const kColonneTotale[] = {"NRIGA",  "CODICEARTICOLO", "ESTENSIONECODICE", "DESCRIZIONE", "QUANTITAINCIFRE",
                                      "PREZZOUNITARIO", "IMPORTO", "NOTE", "CODIVA"};

// A raised failure as the user reads it.
QString testoErrore() { return plat::exceptionText(std::current_exception()); }

} // namespace

bool TStOrdCForm::PopolaTabelleStd()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const qint64 id = IdDocumento.toLongLong();
    const int R = RighePerPagina > 0 ? RighePerPagina : 25;

    // 1. The session, its code first.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    // The reads: on the context's main transaction when it runs (what it
    // sees), else on the session's own, a snapshot taken at this click as
    // the main one would be: no second transaction begins.
    plat::Transaction& letture = ctx->IBTransaction1.inTransaction() ? ctx->IBTransaction1 : s.Transazione();
    const QString riversamento = QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa");
    auto fallito = [&] {
        try { s.Annulla(); } catch (const std::exception&) {}
        return false;
    };

    // The reads and writes below prepared once while the documents module
    // lives, as every print filler's.
    TIstruzioniPerTesto* tenute = &dm->IstruzioniStampa;

    // The order's QR image, named in every header row.
    GeneraFileQRCode(&letture);

    // 3. The header with the descriptions of its codes; the parties apart.
    const QVariantMap t = LeggiTestataStampa(ctx, QStringLiteral("ORDC"), id, QStringLiteral(", LI.MAGAZZINOCOLLEGATO AS D_MAGAZZINO"),
                                             QStringLiteral(" LEFT JOIN LINEE LI ON LI.NOME = A.LINEA"), tenute, &letture);
    auto cliente = [&](const QString& codice) { return LeggiClienteStampa(ctx, codice, tenute, &letture); };
    const QString codiceCliente = testo(t, "CODICECLIENTE");
    const QVariantMap b = cliente(codiceCliente);
    const bool conIntestatario = !testo(t, "CODICEINTESTATARIOFATT").isEmpty();
    const QVariantMap m = conIntestatario ? cliente(testo(t, "CODICEINTESTATARIOFATT")) : QVariantMap();
    const QVariantMap altro = cliente(testo(b, "ALTROSOGGETTO"));

    // 4. The warehouse and opening of the stock columns.
    QString magazzino = testo(t, "D_MAGAZZINO"), apertura;
    if (!magazzino.isEmpty() && magazzino != QLatin1String("0")) {
        const QVariantMap a = LeggiRiga(ctx, QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :M "
                                                            "ORDER BY DATAAPERTURA DESC"),
                                        {{QStringLiteral("M"), magazzino}}, tenute, &letture);
        apertura = a.isEmpty() ? QStringLiteral("0") : a.value(QStringLiteral("IDAPERTURA")).toString();
    } else {
        magazzino = dm->ModuloMagazzino->MagazzinoCorrente;
        apertura = dm->ModuloMagazzino->IDAperturaCorrente;
    }

    // The payment's description: the hook's, when it is on and the
    // instalments are not kept by the accounts.
    const QVariant pagamento = DescrizionePagamentoStampa(dm, t);

    // 8. The order's rows, with the stock of the warehouse of step 4: the
    // columns printed that the rows table has (an older archive may lack
    // some; they print empty).
    QStringList lette;
    // The total to pay from the rows read here when the rows table has every
    // column it reads (else from its own read, which tells what is missing).
    bool totaleDalleRighe = true;
    {
        if (!letture.inTransaction()) letture.start();
        plat::Statement& cat = IstruzionePerTesto(
            *tenute, ctx->IBDatabase1, letture,
            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RIGHEORDC'"));
        cat.close();
        cat.execQuery();
        QSet<QString> presenti;
        for (; !cat.eof(); cat.next()) presenti.insert(cat.fieldByName(QStringLiteral("N")).asString());
        cat.close();
        for (const char* c : kColonneLette)
            if (presenti.contains(QString::fromLatin1(c))) lette << QStringLiteral("A.") + QString::fromLatin1(c);
        for (const char* c : kColonneTotale) totaleDalleRighe = totaleDalleRighe && presenti.contains(QString::fromLatin1(c));
    }
    const QString colonneLette = lette.join(QStringLiteral(", "));
    const bool pallet = dm->ValoreTabX(QStringLiteral("AbilitaTagBrivon"), false).trimmed() == QLatin1String("1");
    const int ordine = RadioOrdinamento->itemIndex();
    QString udm2 = ctx->ValoreTabX(QStringLiteral("InfoUDM2"), false).trimmed().toUpper();
    if (udm2 != QLatin1String("INFO1") && udm2 != QLatin1String("INFO2") && udm2 != QLatin1String("INFO3")) udm2.clear();
    // The order of the rows chosen (by location: the row's own, else its
    // article's in the warehouse of step 4, as each match gives it).
    const QString ordineRighe = ordine == 1   ? QStringLiteral("A.CODICEARTICOLO, A.NRIGA")
                                : ordine == 2 ? QStringLiteral("COALESCE(NULLIF(TRIM(A.UBICAZIONE),''), C.UBICAZIONE), A.NRIGA")
                                              : QStringLiteral("A.NRIGA");
    // The rows alone (in the order by row or by article: on the rows' own
    // columns, which the engine sorts before any look-up, here as in the
    // statement of the rows with their look-ups below: the same rows in
    // the same order).
    const QString sqlRighe = QStringLiteral("SELECT %1 FROM RIGHEORDC A WHERE A.CODICEDOCUMENTO = :ID ORDER BY %2").arg(colonneLette, ordineRighe);
    // What a row reads of its article and VAT code, once for each article,
    // extension and VAT code the rows hold (a code and an extension as the
    // joins compare them: trailing blanks aside, a NULL extension as the
    // empty one), when the first row of them comes: the rate, the stock,
    // the article's records and the customer's description (NULL without a
    // row of the customer); one row for each match, as a join of the
    // records gives.
    const QString sqlArticoli =
        QStringLiteral("SELECT B.ALIQUOTA AS R_ALIQUOTA, "
                       "C.UBICAZIONE AS R_UBICAZIONEMAG, %1 AS R_QUTILE, C.CODICE AS R_PROGMAG, %3 AS R_NOTEARTICOLO, "
                       "%2 AS R_DICITURA, E.INFO7 AS R_INFO7, %4 AS R_DESCRCLIENTE "
                       "FROM (SELECT CAST(:A AS TYPE OF COLUMN RIGHEORDC.CODICEARTICOLO) AS A, "
                       "CAST(:E AS TYPE OF COLUMN RIGHEORDC.ESTENSIONECODICE) AS E, CAST(:I AS TYPE OF COLUMN RIGHEORDC.CODIVA) AS I "
                       "FROM RDB$DATABASE) K "
                       "LEFT JOIN CODIVA B ON K.I = B.CODICE "
                       "LEFT JOIN PROGMAG C ON K.A = C.CODICE AND K.E = COALESCE(C.ESTENSIONE,'') AND C.MAGAZZINO = :MAG "
                       "AND C.IDAPERTURA = :APE "
                       "LEFT JOIN ANAMAG D ON K.A = D.CODICE AND K.E = COALESCE(D.ESTENSIONE,'') "
                       "LEFT JOIN ANAMAG2 E ON D.ID = E.ID")
            .arg(dm->ModuloMagazzino->EspressioneQUtileMag(QStringLiteral("C")),
                 udm2.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(15))") : QStringLiteral("D.") + udm2,
                 // The article's notes only for the pallets.
                 pallet ? QStringLiteral("D.NOTE") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 SottoqueryDescrizioneCliente(QStringLiteral("K.A"), QStringLiteral("K.E"), QStringLiteral(":CLIENTE")));
    // The rows past the first `:SALTA` printed, each with the same look-ups
    // joined (one row for each match): for an order whose articles the
    // first rows show seldom repeated.
    const QString sqlRigheConVoci =
        QStringLiteral("SELECT SKIP (:SALTA) %5, B.ALIQUOTA AS R_ALIQUOTA, C.UBICAZIONE AS R_UBICAZIONEMAG, "
                       "%1 AS R_QUTILE, C.CODICE AS R_PROGMAG, %4 AS R_NOTEARTICOLO, %2 AS R_DICITURA, E.INFO7 AS R_INFO7, "
                       "%6 AS R_DESCRCLIENTE "
                       "FROM RIGHEORDC A LEFT JOIN CODIVA B ON A.CODIVA = B.CODICE "
                       "LEFT JOIN PROGMAG C ON A.CODICEARTICOLO = C.CODICE AND COALESCE(A.ESTENSIONECODICE,'') = "
                       "COALESCE(C.ESTENSIONE,'') AND C.MAGAZZINO = :MAG AND C.IDAPERTURA = :APE "
                       "LEFT JOIN ANAMAG D ON A.CODICEARTICOLO = D.CODICE AND COALESCE(A.ESTENSIONECODICE,'') = "
                       "COALESCE(D.ESTENSIONE,'') "
                       "LEFT JOIN ANAMAG2 E ON D.ID = E.ID WHERE A.CODICEDOCUMENTO = :ID ORDER BY %3")
            .arg(dm->ModuloMagazzino->EspressioneQUtileMag(QStringLiteral("C")),
                 udm2.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(15))") : QStringLiteral("D.") + udm2, ordineRighe,
                 pallet ? QStringLiteral("D.NOTE") : QStringLiteral("CAST(NULL AS VARCHAR(1))"), colonneLette,
                 SottoqueryDescrizioneCliente(QStringLiteral("A.CODICEARTICOLO"), QStringLiteral("A.ESTENSIONECODICE"),
                                              QStringLiteral(":CLIENTE")));
    TCursoreRighe cursore(R);
    qint64 milionesimiUdm2 = 0;
    // The rows as the total to pay counts them, and their row numbers
    // (none: NULL) when they are read in another order.
    std::vector<TRigaTotaleDaPagare> daPagare;
    std::vector<std::optional<qint64>> numeriRiga;
    // The rows numbered, as the pages count them.
    int numerate = 0;
    try {
        TInserimentoStampa ins(s, TabellaStOrdCRighe(), true, tenute, TColonneNulle::Omesse);
        // 9. The look-ups of the rows' articles, on the rows' snapshot, kept
        // for the print: a row of an article already read takes them again.
        if (!letture.inTransaction()) letture.start();
        QHash<QString, std::vector<TVoceArticolo>> voci;
        plat::Statement& art = IstruzionePerTesto(*tenute, ctx->IBDatabase1, letture, sqlArticoli);
        TCampiRiga campiArt(art);
        auto vociDi = [&](const QVariant& articolo, const QVariant& estensione, const QVariant& iva) -> const std::vector<TVoceArticolo>& {
            QString k = ChiaveArticoloStampa(articolo, estensione, iva);
            const auto trovate = voci.constFind(k);
            if (trovate != voci.constEnd()) return *trovate;
            std::vector<TVoceArticolo> v;
            art.close();
            art.setParam(QStringLiteral("A"), articolo);
            art.setParam(QStringLiteral("E"), estensione.isNull() ? QVariant(QStringLiteral("")) : estensione);
            art.setParam(QStringLiteral("I"), iva);
            art.setParam(QStringLiteral("MAG"), magazzino.toLongLong());
            art.setParam(QStringLiteral("APE"), apertura.toLongLong());
            art.setParam(QStringLiteral("CLIENTE"), conApici(codiceCliente));
            art.execQuery();
            for (; !art.eof(); art.next())
                v.push_back({campiArt("R_ALIQUOTA"), campiArt("R_UBICAZIONEMAG"), campiArt("R_QUTILE"), campiArt("R_PROGMAG"),
                             campiArt("R_NOTEARTICOLO"), campiArt("R_DICITURA"), campiArt("R_INFO7"), campiArt("R_DESCRCLIENTE")});
            art.close();
            return *voci.insert(std::move(k), std::move(v));
        };
        const bool cross = ctx->ValoreTabX(QStringLiteral("CrossCodCliOrdC"), false).trimmed() == QLatin1String("1") &&
                           !codiceCliente.isEmpty();
        // The customer's code of each article, read once for its rows.
        QHash<QString, QVariant> codiciCliente;
        auto codiceDelCliente = [&](const QString& articolo) {
            const auto trovato = codiciCliente.constFind(articolo);
            if (trovato != codiciCliente.constEnd()) return *trovato;
            plat::Statement& crossCod = IstruzionePerTesto(
                *tenute, ctx->IBDatabase1, letture,
                QStringLiteral("SELECT FIRST 1 CODICEARTCLI FROM CROSSCODCLI WHERE CODICECLI = :C AND CODICEART = :A"));
            crossCod.close();
            crossCod.setParam(QStringLiteral("C"), codiceCliente);
            crossCod.setParam(QStringLiteral("A"), articolo);
            crossCod.execQuery();
            const QVariant codice = crossCod.eof() ? QVariant() : crossCod.fieldByName(QStringLiteral("CODICEARTCLI")).v;
            crossCod.close();
            return *codiciCliente.insert(articolo, codice);
        };
        TTagsFoto foto;

        // The columns copied as the row holds them, each name made once.
        static const std::vector<std::pair<const char*, QString>> copiate = [] {
            std::vector<std::pair<const char*, QString>> v;
            for (const char* c : {"CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "NUMERATA", "UDM", "QUANTITAINCIFRE",
                                  "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO", "CODIVA", "QUANTITAINPREPARAZIONE",
                                  "QUANTITAINCONSEGNA", "QUANTITAFATTURATA", "QDISPCREAZ", "PERCPROVVIGIONE", "AGENTE", "SERIALE",
                                  "DATASCADENZA"})
                v.emplace_back(c, QString::fromLatin1(c));
            return v;
        }();
        // One printed row of the order's row `g` with the look-ups `v`.
        int stampate = 0;
        auto stampa = [&](TCampiRiga& g, const TVoceArticolo& v) {
            // 10. The position rule: past the rows of a page, the next page.
            const auto [pagina, riga] = cursore.Prossima();
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
            for (const auto& [c, nome] : copiate) ins.Imposta(nome, g(c));
            ins.ImpostaComeLetto(QStringLiteral("QUANTITAINLETTERE"), g("QUANTITAINLETTERE").toString().replace(QLatin1Char(','), QLatin1Char('.')));
            const QString articolo = g("CODICEARTICOLO").toString().trimmed();
            ins.Imposta(QStringLiteral("DESCRIZIONE"), DescrizioneRigaStampa(v.descrCliente, g("DESCRIZIONE")));
            ins.Imposta(QStringLiteral("ALIQUOTA"), v.aliquota);
            const QString note = g("NOTE").toString();
            ins.Imposta(QStringLiteral("NOTE4"), note);
            const QString ubicazione = g("UBICAZIONE").toString().trimmed();
            ins.Imposta(QStringLiteral("UBICAZIONE"), ubicazione.isEmpty() ? v.ubicazione : QVariant(ubicazione));
            ins.ImpostaTalQuale(QStringLiteral("QUANTITAUTILE"), v.progMag.isNull() ? QVariant(0.0) : v.qUtile);
            const std::optional<double> q2 = QuantitaUdm2(note);
            if (q2) milionesimiUdm2 += std::llround(*q2 * 1e6);
            ins.ImpostaTalQuale(QStringLiteral("QUDM2VALORE"), q2 ? QVariant(*q2) : QVariant());
            const QString dicitura = v.dicitura.toString().trimmed();
            ins.ImpostaComeLetto(QStringLiteral("QUDM2DICITURA"), dicitura.isEmpty() ? QStringLiteral(" ") : dicitura);
            ins.Imposta(QStringLiteral("DATACONSEGNA_R"), g("DATACONSEGNA"));
            const std::optional<double> np = NumeroPallet(pallet, v.noteArticolo.toString(), NumeroStampa(g("QUANTITAINCIFRE")));
            ins.ImpostaTalQuale(QStringLiteral("NUMEROPALLET"), np ? QVariant(*np) : QVariant());
            ins.ImpostaComeLetto(QStringLiteral("INFO7"), v.info7);
            if (totaleDalleRighe) {
                const QVariant aliquota = v.aliquota, n = g("NRIGA");
                daPagare.push_back(RigaTotaleDaPagare(g("CODICEARTICOLO"), g("ESTENSIONECODICE"), g("DESCRIZIONE"),
                                                      g("QUANTITAINCIFRE"), g("PREZZOUNITARIO"), g("IMPORTO"), g("NOTE"), g("CODIVA"),
                                                      aliquota.isNull() ? 0.0L : static_cast<long double>(plat::Value{aliquota}.asFloat())));
                if (ordine != 0) numeriRiga.push_back(n.isNull() ? std::nullopt : std::optional<qint64>(n.toLongLong()));
            }
            if (cross && !articolo.isEmpty()) {
                const QVariant codice = codiceDelCliente(articolo);
                if (!codice.isNull()) ins.ImpostaComeLetto(QStringLiteral("CODICEARTCLI_DACROSS"), codice);
            }
            if (AbilitaFoto && !note.isEmpty()) {
                foto.LeggiTesto(note);
                QString percorso;
                if (foto.OttieniPercorsoFoto(percorso)) ins.ImpostaComeLetto(QStringLiteral("FILEIMMAGINE"), percorso);
            }
            ins.Esegui();
            ++stampate;
        };
        // The first rows tell whether their articles repeat: when more than
        // half of the first kProva rows bring an article of their own, the
        // look-ups cannot be shared enough to pay their own statement and
        // the rest of the rows come with them joined, as the records give.
        // By location the rows are sorted on their matches' locations: all
        // of them come so.
        constexpr int kProva = 8;
        bool conVoci = ordine == 2;
        if (!conVoci) {
            // One kept statement for each text the settings and the order
            // chosen make.
            plat::Statement& righe = IstruzionePerTesto(*tenute, ctx->IBDatabase1, letture, sqlRighe);
            righe.close();
            righe.setParam(QStringLiteral("ID"), id);
            righe.execQuery();
            TCampiRiga f(righe);
            for (int provate = 0; !righe.eof(); righe.next(), ++provate) {
                if (provate == kProva && 2 * int(voci.size()) > kProva) {
                    conVoci = true;
                    break;
                }
                if (!f("NRIGA").isNull()) ++numerate;
                // One printed row for each match, as a join of the records gives.
                for (const TVoceArticolo& v : vociDi(f("CODICEARTICOLO"), f("ESTENSIONECODICE"), f("CODIVA"))) stampa(f, v);
            }
            righe.close();
        }
        if (conVoci) {
            plat::Statement& resto = IstruzionePerTesto(*tenute, ctx->IBDatabase1, letture, sqlRigheConVoci);
            resto.close();
            resto.setParam(QStringLiteral("SALTA"), stampate);
            resto.setParam(QStringLiteral("ID"), id);
            resto.setParam(QStringLiteral("MAG"), magazzino.toLongLong());
            resto.setParam(QStringLiteral("APE"), apertura.toLongLong());
            resto.setParam(QStringLiteral("CLIENTE"), conApici(codiceCliente));
            resto.execQuery();
            TCampiRiga r(resto);
            for (; !resto.eof(); resto.next())
                stampa(r, {r("R_ALIQUOTA"), r("R_UBICAZIONEMAG"), r("R_QUTILE"), r("R_PROGMAG"), r("R_NOTEARTICOLO"), r("R_DICITURA"),
                           r("R_INFO7"), r("R_DESCRCLIENTE")});
            resto.close();
            // The rows numbered as the pages count them (a row of several
            // matches prints each, numbered once), on the same snapshot.
            numerate = PagineDocumento(ctx, QStringLiteral("RIGHEORDC"), id, R, tenute, &letture).righe;
        }
    } catch (const std::exception&) {
        Errore(riversamento);
        return fallito();
    }

    // 11. The total to pay: the rows read above in row order (NRIGA, a NULL
    // first, as the engine sorts them), the header's charges.
    double totaleDaPagare = 0;
    if (totaleDalleRighe) {
        if (ordine != 0) {
            std::vector<size_t> posti(daPagare.size());
            for (size_t k = 0; k < posti.size(); ++k) posti[k] = k;
            std::stable_sort(posti.begin(), posti.end(), [&](size_t a, size_t b) {
                return numeriRiga[b] && (!numeriRiga[a] || *numeriRiga[a] < *numeriRiga[b]);
            });
            std::vector<TRigaTotaleDaPagare> inOrdine;
            inOrdine.reserve(daPagare.size());
            for (size_t k : posti) inOrdine.push_back(std::move(daPagare[k]));
            daPagare.swap(inOrdine);
        }
        totaleDaPagare = double(TotaleDaPagareDaRighe(*dm, std::move(daPagare), t.value(QStringLiteral("SPESETRASPORTO")),
                                                      t.value(QStringLiteral("SPESEIMBALLO")), letture));
    } else {
        totaleDaPagare = double(TotaleDaPagareDocumento(*dm, "ORDC", "RIGHEORDC", id, letture));
    }

    // 12. The header rows, the same on every page, one for each page the
    // numbered rows fill, with the second-unit total (the sum of the values
    // the rows took, at the column's six decimals) and the total to pay.
    const int pagine = PagineStampa(numerate, R), riempimento = RigheBianche(TRiempimento::PaginaPiena, numerate, R);
    const double totaleUdm2 = double(milionesimiUdm2) / 1e6;
    try {
        TInserimentoStampa ins(s, TabellaStOrdCTestate(), true, tenute, TColonneNulle::Omesse);
        const bool destinazione = !testo(t, "RAGSOCDEST").isEmpty() && testo(t, "RAGSOCDEST") != QLatin1String("IDEM");
        const QVariantMap& destinatario = conIntestatario ? m : b;
        for (int p = 1; p <= pagine; ++p) {
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
            for (const char* c : {"DATADOCUMENTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "PESO", "COLLI",
                                  "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO", "FATTURATO", "STAMPATO", "SCARICATO",
                                  "TIPODOCUMENTO", "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "DECORRENZAPAGAMENTO",
                                  "CODICEBANCA", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "CAMBIO",
                                  "MOSTRAINVALUTA", "TOTALEIMPONIBILE", "DATACONSEGNA", "SETTIMANACONSEGNA", "INFO1", "INFO2",
                                  "PERSONARIFERIMENTO", "TIPORICHIESTA", "RIFNUMWEB", "SERDOC", "LINEA"})
                ins.Imposta(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            for (const char* c : {"NDOCUMENTO", "CODICECLIENTE", "CODICEINTESTATARIOFATT", "ACCETTAZIONEAVVENUTA"})
                ins.ImpostaComeLetto(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            ins.Imposta(QStringLiteral("NOTE1"), t.value(QStringLiteral("NOTE")));
            // The delivery address printed, and the order's own as stored.
            static const char* const kDest[] = {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"};
            if (destinazione) {
                for (const char* c : kDest) ins.Imposta(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            } else if (conIntestatario) {
                const QVariant v[] = {b.value(QStringLiteral("RAGSOC")), via(b), b.value(QStringLiteral("CAP")),
                                      b.value(QStringLiteral("CITTA")), b.value(QStringLiteral("PROVINCIA")),
                                      b.value(QStringLiteral("NAZIONE"))};
                for (int k = 0; k < 6; ++k) ins.Imposta(QString::fromLatin1(kDest[k]), v[k]);
            }
            for (const char* c : kDest)
                ins.Imposta(QString::fromLatin1(c).replace(QStringLiteral("DEST"), QStringLiteral("DESTMERCE")),
                            t.value(QString::fromLatin1(c)));
            // The addressee: the invoice holder, else the customer.
            for (const char* c : {"PI", "CF", "RAGSOC", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "TELEFONO1", "TELEFONO2", "FAX", "EMAIL"})
                ins.Imposta(QString::fromLatin1(c), destinatario.value(QString::fromLatin1(c)));
            ins.Imposta(QStringLiteral("INDIRIZZO"), via(destinatario));
            for (const auto& [col, src] : DescrizioniTestataStampa())
                ins.Imposta(QString::fromLatin1(col), t.value(QString::fromLatin1(src)));
            ins.Imposta(QStringLiteral("PAGAMENTO"), pagamento);
            const QDateTime web = t.value(QStringLiteral("RIFDATAWEB")).toDateTime();
            if (web.isValid()) {
                ins.ImpostaTalQuale(QStringLiteral("RIFDATAWEB"), web.date());
                ins.ImpostaTalQuale(QStringLiteral("RIFORAWEB"), QTime(web.time().hour(), web.time().minute()));
            }
            ins.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), CheckMettiPrezzi->isChecked() ? 1 : 0);
            ins.ImpostaTalQuale(QStringLiteral("NASCONDIINTESTAZIONE"), CheckNascondiIntestazione->isChecked() ? 1 : 0);
            ins.ImpostaTalQuale(QStringLiteral("METTIUBICAZIONI"), CheckMettiUbicazioni->isChecked() ? 1 : 0);
            if (!altro.isEmpty()) {
                for (const auto& [col, src] : {std::pair{"RAGSOCALTROSOGG", "RAGSOC"}, std::pair{"CAPALTROSOGG", "CAP"},
                                               std::pair{"CITTAALTROSOGG", "CITTA"}, std::pair{"PROVINCIAALTROSOGG", "PROVINCIA"},
                                               std::pair{"NAZIONEALTROSOGG", "NAZIONE"}, std::pair{"PIALTROSOGG", "PI"},
                                               std::pair{"PIESTERAALTROSOGG", "PIESTERA"}, std::pair{"CFALTROSOGG", "CF"}})
                    ins.Imposta(QString::fromLatin1(col), altro.value(QString::fromLatin1(src)));
                ins.Imposta(QStringLiteral("INDIRIZZOALTROSOGG"), via(altro));
            }
            ins.ImpostaComeLetto(QStringLiteral("FILEQRCODE"), FileQRCode);
            ins.ImpostaTalQuale(QStringLiteral("TOTALEQUDM2"), totaleUdm2);
            ins.ImpostaTalQuale(QStringLiteral("TOTALEDAPAGARE"), totaleDaPagare);
            ins.Esegui();
        }
    } catch (const std::exception&) {
        Errore(riversamento + QLatin1Char(':') + QLatin1Char('\n') + testoErrore());
        return fallito();
    }

    // 13. The blank rows of the last page.
    try {
        ScriviRigheBianche(s, TabellaStOrdCRighe(), cursore, riempimento, tenute);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa:") +
               QLatin1Char('\n') + testoErrore());
        return fallito();
    }

    // 14. Everything the report library reads, committed: the session's
    // transaction ends there (the copies' caption and the deletion after
    // the request begin their own).
    return ConfermaSessioneStampa(s, TDopoConferma::Termina);
}

} // namespace warf
