/*
 * Copies a document's rows into the support table for printing, turning each kit (head row,
 * component rows, closing row) into a head line, optional component lines and optional totals
 * lines. ScriviRigheDistinte hands the executed row source to a TScrittore, whose Scrivi walks the
 * rows once. A head's figures come from the document's own rows, read separately and summed before
 * the head line is written. Every output line follows one order: take a position, set the values
 * on the shared insert, run it. Marks found in descriptions persist from row to row until a
 * closing row clears them.
 */
#include "printing/core/DistinteStampa.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/ValoriStampa.h"

namespace warf {

// ---------------------------------------------------------------- the pure pieces

TTestataDistinta LeggiTestataDistinta(const QString& descrizione, bool fattura)
{
    // The default result means "not a head". A text of exactly three characters is refused before
    // the search for the marks, so a bare "***" does not open a kit.
    TTestataDistinta t;
    if (descrizione.size() == 3) return t;
    if (!descrizione.contains(QLatin1String("***")) && !descrizione.contains(QLatin1String("<**"))) return t;
    if (fattura && descrizione.contains(QLatin1String("***D.D.T"))) return t;
    t.Testata = true;
    const distinta::TTestataKit k = distinta::LeggiTestataKit(descrizione);
    if (k.Testata) {
        t.Codice = k.Codice;
        t.Estensione = k.Estensione;
        t.TestoQuantita = k.TestoQuantita;
    } else {
        // The marks stand inside the text: the same positions.
        t.Codice = descrizione.mid(3, 15).trimmed();
        // Fixed positions, counted from 0: code in 3-17, extension in 19-21, the "---" or "###"
        // mark in 22-24 (see AggiornaMarche), quantity from 25 to the end.
        t.Estensione = descrizione.mid(19, 3).trimmed();
        t.TestoQuantita = descrizione.mid(25);
    }
    QString q = t.TestoQuantita.trimmed();
    q.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = q.toDouble(&ok);
    // Zero is refused together with unreadable text because the kit's quantity is later a divisor.
    // A refused quantity makes trova reject the kit.
    t.QuantitaValida = ok && std::isfinite(n) && n != 0;
    t.Quantita = t.QuantitaValida ? n : 0;
    return t;
}

// Only ever sets marks. Clearing them is left to Scrivi, which does it at a closing row, so a mark
// on a head stays in force for the rows of its kit.
void AggiornaMarche(TMarcheDistinta& marche, const QString& descrizione)
{
    // The mark takes characters 22 to 24, so a shorter text cannot hold a whole one.
    if (descrizione.size() < 25) return;
    const QStringView m = QStringView(descrizione).mid(22, 3);
    if (m == QLatin1String("---")) marche.SoloImpianto = true;
    else if (m == QLatin1String("###")) marche.SoloImpiantoPrezzo = true;
}

void IniDatiArticoloComposto(TDatiArticoloComposto& d) { d = TDatiArticoloComposto(); }

// Prezzo grows by the component's share for one kit, Importo by the row's amount as it stands. The
// quantity parameter is not used.
void AssegnaTotali(TDatiArticoloComposto& d, int codIva, double quotaPrezzo, double importo, double /*quantita*/)
{
    d.Prezzo += quotaPrezzo;
    d.Importo += importo;
    for (TSlotIva& s : d.CastellettoIva) {
        // Slots fill from the front and -1 marks a free one, so the first match is either the slot
        // already opened for this code or the next free slot. If other codes hold every slot, the
        // amount counts in Importo but in no slot.
        if (s.CodIva == codIva || s.CodIva == -1) {
            s.CodIva = codIva;
            s.Imponibile += importo;
            return;
        }
    }
}

// The part of a component that falls on one kit: 6 pieces at 10 in 2 kits give 10 * 6 / 2 = 30.
// Called with price 1 it yields the pieces per kit, here 3. A kit quantity of 0 gives 0 instead of
// a division by zero.
double QuotaPrezzoComponente(double prezzo, double quantita, double quantitaKit)
{
    return quantitaKit == 0 ? 0 : prezzo * quantita / quantitaKit;
}

// Works back from the discounted total to the one before discounts, undoing each discount in turn:
// 81 with discounts 10 and 10 becomes 81 / 90 * 100 = 90, then 100. A discount of 100 is skipped
// because it would divide by zero.
double ImponibileLordo(const TDatiArticoloComposto& d)
{
    double totale = 0;
    for (const TSlotIva& s : d.CastellettoIva) totale += s.Imponibile;
    for (double sconto : {d.Sconto1, d.Sconto2, d.Sconto3})
        if (sconto > 0 && sconto != 100) totale = totale / (100 - sconto) * 100;
    return totale;
}

// Format 'g' drops trailing zeros, and 15 significant digits hide binary rounding noise: 3 gives
// "3", 2.5 gives "2,5", 0.1 + 0.2 gives "0,3". From 1e15 upwards the text takes exponent form.
QString NumeroInTesto(double valore)
{
    QString t = QString::number(valore, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString DescrizioneTotaleImponibile(const TSlotIva& slot)
{
    return QStringLiteral("Tot.Imp. ") + RiempiDestra(slot.DescrizioneIva, 12) + QLatin1Char(' ') +
           FormattaDueDecimali(slot.Imponibile);
}

QString DescrizioneConPezzi(const QString& descrizione, double quantita)
{
    const QString q = NumeroInTesto(quantita);
    QString d = descrizione;
    // The 5 is the length of " PZ: ". A text that would pass 50 characters loses as many as the
    // suffix adds: 48 characters with quantity 2 are cut to 42 and end at 48 again. The max
    // matters because left() with a negative count returns the whole string.
    if (d.size() + q.size() + 5 > 50) d = d.left(std::max<qsizetype>(0, d.size() - (q.size() + 5)));
    return d + QStringLiteral(" PZ: ") + q;
}

// ---------------------------------------------------------------- the writer

namespace {

const QString kErroreRiga =
    QStringLiteral("Errore interno durante il popolamento della tabella righe di appoggio per la stampa");

// One row of the row source or of the document's rows.
struct TRiga {
    // leggiRighe fills these fields by position, so their order must match its braced list. All
    // are QVariant, so a swap would still compile. They keep NULL distinct from 0 or an empty
    // text.
    QVariant Descrizione, Codice, Estensione, CodiceCliFor, Codice2, Udm, Quantita, Prezzo, Sconto, Sconto2, Sconto3,
        Importo, CodIva, Aliquota, Note, Ubicazione, Seriale, DataScadenza, RifDDT, RifMovOrd, Qudm2Dicitura;
    int NRiga = 0;
    QString descrizione() const { return Descrizione.toString(); }
    // Trimmed for comparisons and lookups; scriviOrdinaria prints the raw fields instead.
    QString codice() const { return Codice.toString().trimmed(); }
    QString estensione() const { return Estensione.toString().trimmed(); }
};

// Reads every row of an executed statement by the column names given
// (a name the statement lacks reads as NULL).
std::vector<TRiga> leggiRighe(plat::Statement& st, const QString& quantita, const QString& note)
{
    // Column positions are looked up once, before the loop, and not again for each row.
    auto indice = [&](const QString& n) { return st.fieldIndex(n); };
    const int iD = indice(QStringLiteral("DESCRIZIONE")), iC = indice(QStringLiteral("CODICEARTICOLO")),
              iE = indice(QStringLiteral("ESTENSIONECODICE")), iCF = indice(QStringLiteral("CODICEARTICOLOCLIFOR")),
              iC2 = indice(QStringLiteral("CODICE2")), iU = indice(QStringLiteral("UDM")), iQ = indice(quantita),
              iP = indice(QStringLiteral("PREZZOUNITARIO")), iS1 = indice(QStringLiteral("SCONTO")),
              iS2 = indice(QStringLiteral("SCONTO2")), iS3 = indice(QStringLiteral("SCONTO3")),
              iI = indice(QStringLiteral("IMPORTO")), iV = indice(QStringLiteral("CODIVA")),
              iA = indice(QStringLiteral("ALIQUOTA")), iN = indice(note), iUb = indice(QStringLiteral("UBICAZIONE")),
              iSe = indice(QStringLiteral("SERIALE")), iDs = indice(QStringLiteral("DATASCADENZA")),
              iR = indice(QStringLiteral("RIFDDT")), iM = indice(QStringLiteral("RIFMOVORD")),
              iQd = indice(QStringLiteral("QUDM2DICITURA")), iNr = indice(QStringLiteral("NRIGA"));
    auto v = [&](int i) { return i < 0 ? QVariant() : st.field(i).v; };
    std::vector<TRiga> l;
    // Starts at the statement's current row and leaves it at the end; executing and closing it is
    // the caller's part.
    while (!st.eof()) {
        TRiga r{v(iD), v(iC), v(iE), v(iCF), v(iC2), v(iU), v(iQ), v(iP), v(iS1), v(iS2), v(iS3), v(iI),
                v(iV), v(iA), v(iN), v(iUb), v(iSe), v(iDs), v(iR), v(iM), v(iQd)};
        // Without an NRIGA column the number is 0. trova locates a kit's head by this number, so
        // the row source has to supply it.
        r.NRiga = iNr < 0 ? 0 : v(iNr).toInt();
        l.push_back(std::move(r));
        st.next();
    }
    return l;
}

// One TRANSCAD row: the customer's code and description for an article. Codice is the article's
// own code, which scriviOrdinaria needs to find it inside a gift wrapping's text.
struct TCodiceCliente {
    QString Codice, CodiceAlt, DescrizioneAlt;
    bool SoloConSconti = false;
    // Whether it applies to a row with this first discount.
    bool ValePer(double sconto) const { return !SoloConSconti || sconto > 0; }
};

// Good for one run only: position, marks and result accumulate in the fields and are not reset. It
// keeps references to the session and the policy, so both must outlive it.
class TScrittore {
public:
    TScrittore(TTabXForm* ctx, TSessioneStampa& s, const TPoliticaDistinte& p)
        : ctx_(ctx), s_(s), p_(p), ins_(s, p.Tabella, colonne(p)), transcad_(&ctx->IBDatabase1, &ctx->IBTransaction1),
          articolo_(&ctx->IBDatabase1, &ctx->IBTransaction1), iva_(&ctx->IBDatabase1, &ctx->IBTransaction1)
    {
        // COALESCE makes a NULL extension equal to the empty text the lookups pass for "no
        // extension"; a plain comparison would never match NULL. The three queries are set once
        // here and get new parameters at each lookup.
        transcad_.setSql(QStringLiteral("SELECT FIRST 1 CODICEARTICOLO, CODICEARTICOLOALT, DESCRIZIONEALT, APPLICASOLOCONSCONTI "
                                        "FROM TRANSCAD WHERE CODICECLIENTE = :K AND CODICEARTICOLO = :C "
                                        "AND COALESCE(ESTENSIONECODICE,'') = :E"));
        articolo_.setSql(QStringLiteral("SELECT FIRST 1 DESCRIZIONE1, UDM, CODICE2 FROM ANAMAG WHERE CODICE = :C "
                                        "AND COALESCE(ESTENSIONE,'') = :E"));
        iva_.setSql(QStringLiteral("SELECT DESCRIZIONERIDOTTA, ALIQUOTA FROM CODIVA WHERE CODICE = :C"));
    }

    TEsitoDistinte Scrivi(plat::Statement& righe)
    {
        // The source is held whole in memory because the walk needs indexes: a kit is consumed
        // from its head onwards, and a gift wrapping looks at the row after it.
        sorgente_ = leggiRighe(righe, p_.ColonnaQuantita, p_.ColonnaNote);
        {
            // The document's own rows: the kits' totals count every row,
            // also those the row source leaves out.
            plat::Statement st(&ctx_->IBDatabase1, &ctx_->IBTransaction1);
            // Table and column names cannot be bound as parameters, so they enter the text through
            // checkedIdentifier, while the document's id is bound. The alias QUANTITA gives
            // leggiRighe a fixed name whatever the real column is called.
            st.setSql(QStringLiteral("SELECT NRIGA, DESCRIZIONE, %1 AS QUANTITA, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, "
                                     "IMPORTO, CODIVA FROM %2 WHERE %3 = :ID ORDER BY NRIGA")
                          .arg(checkedIdentifier(p_.QuantitaRighe), checkedIdentifier(p_.TabellaRighe),
                               checkedIdentifier(p_.ChiaveRighe)));
            st.setParam(QStringLiteral("ID"), p_.IdDocumento);
            st.execQuery();
            documento_ = leggiRighe(st, QStringLiteral("QUANTITA"), QStringLiteral("NOTE"));
            st.close();
        }
        const size_t n = sorgente_.size();
        size_t i = 0;
        while (i < n) {
            const TRiga& r = sorgente_[i];
            const QString descrizione = r.descrizione();
            // Has to come before the head is written, since scriviTesta reads the marks that the
            // head's own text may set.
            AggiornaMarche(marche_, descrizione);
            const TTestataDistinta testa = LeggiTestataDistinta(descrizione, p_.Fattura);
            if (!testa.Testata) {
                // Reached by a closing row outside a kit being consumed, for instance after a head
                // that trova refused. It clears the marks and is then printed like any other row.
                if (distinta::EChiusuraKit(descrizione)) marche_ = TMarcheDistinta();
                scriviOrdinaria(i);
                ++i;
                continue;
            }
            // A head row without an article code turns the layout round: the head becomes a plain
            // text line and the components carry their own codes, quantities and prices.
            const bool senzaArticolo = r.codice().isEmpty();
            TDatiArticoloComposto d;
            if (!trova(r, testa, d)) {
                Informazione(QStringLiteral("Errore in impostazione dell'Articolo: ") + d.Codice + QLatin1Char('\\') +
                             d.Estensione + QStringLiteral(". Verificare impostazione articolo e/o sconti!"));
                // Only the head is dropped. The rows after it go through the outer loop one at a
                // time and print as ordinary lines, and Ok is not changed.
                ++i;
                continue;
            }
            scriviTesta(r, d, senzaArticolo);
            size_t j = i + 1;
            // Consumes the kit up to and including its closing row, which is not printed itself.
            // If there is no closing row, all the remaining rows count as components and no totals
            // are written.
            for (; j < n; ++j) {
                const QString dc = sorgente_[j].descrizione();
                if (distinta::EChiusuraKit(dc)) {
                    marche_ = TMarcheDistinta();
                    scriviTotali(d);
                    ++j;
                    break;
                }
                AggiornaMarche(marche_, dc);
                // The head line is written in any case; the marks decide only whether the
                // components follow it.
                if (marche_.Componenti()) scriviComponente(sorgente_[j], d, senzaArticolo);
            }
            i = j;
        }
        // The next free position, and the last page filled to full.
        prossima();
        e_.Pagina = pagina_;
        e_.Riga = riga_;
        const int perPagina = p_.RighePerPagina;
        // Rounds up: 85 lines at 40 a page give (85 + 39) / 40 = 3 pages and 120 - 85 = 35 filler
        // lines. With no lines at all there is still one page, to be filled completely. Without a
        // page length the result is one page and no filler.
        e_.TotPagine = perPagina > 0 ? std::max(1, (e_.TotRighe + perPagina - 1) / perPagina) : 1;
        e_.RigheRiempimento = perPagina > 0 ? perPagina * e_.TotPagine - e_.TotRighe : 0;
        return e_;
    }

private:
    // Static because it runs in the constructor's initializer list, to build ins_, and depends on
    // the policy alone.
    static QStringList colonne(const TPoliticaDistinte& p)
    {
        QStringList c{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA"),
                      QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("CODICEARTICOLOCLIFOR"),
                      QStringLiteral("DESCRIZIONE"), QStringLiteral("UDM"), p.ColonnaQuantita, QStringLiteral("PREZZOUNITARIO"),
                      QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"), QStringLiteral("IMPORTO"),
                      QStringLiteral("CODIVA"), QStringLiteral("ALIQUOTA"), QStringLiteral("NOTE2"), QStringLiteral("UBICAZIONE"),
                      QStringLiteral("QUDM2VALORE"), QStringLiteral("QUDM2DICITURA")};
        // The setters repeat these conditions: riferimenti writes only for invoices, SERIALE and
        // DATASCADENZA only for other documents. A change here must be matched there. No method of
        // this class sets ID or TIPORIGA.
        if (p.Fattura) c << QStringLiteral("RIFDDT") << QStringLiteral("RIFMOVORD") << QStringLiteral("ID") << QStringLiteral("TIPORIGA");
        else c << QStringLiteral("SERIALE") << QStringLiteral("DATASCADENZA");
        if (p.MettiPrezzi.isValid()) c << QStringLiteral("METTIPREZZI");
        return c;
    }

    std::pair<int, int> prossima()
    {
        ++riga_;
        if (p_.RighePerPagina > 0 && riga_ > p_.RighePerPagina) {
            ++pagina_;
            riga_ = 1;
        }
        return {pagina_, riga_};
    }

    // Must open every line, exactly once, because each call uses up a position. It also sets
    // METTIPREZZI from the policy, which scriviTesta may overwrite afterwards.
    void inizia()
    {
        const auto [pagina, riga] = prossima();
        ins_.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s_.Codice());
        ins_.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
        ins_.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
        if (p_.MettiPrezzi.isValid()) ins_.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), p_.MettiPrezzi);
    }

    // Runs the line's insert; `errore` is shown when it fails (the kit
    // lines' own message), false then.
    bool esegui(const QString& errore = QString(), bool segnaFallita = true)
    {
        try {
            // The policy's hook runs last, once the line's own values are set, so it can add to
            // them or replace them.
            if (p_.Completa) p_.Completa(ins_);
            ins_.Esegui();
            // Counts inserted lines only. The position was taken in inizia, so a failed insert
            // leaves its number unused.
            ++e_.TotRighe;
            return true;
        } catch (const std::exception&) {
            Errore(errore.isEmpty() ? kErroreRiga : errore);
            // A failure does not stop the run: the callers ignore the result and go on with the
            // next line. The totals lines pass false, so their failure is shown but does not clear
            // Ok.
            if (segnaFallita) e_.Ok = false;
            return false;
        }
    }

    void riferimenti(int rifDDT, int rifMovOrd)
    {
        if (!p_.Fattura) return;
        // Values not above zero are written as NULL, which covers the -1 that trova stores for
        // "none". Purchase documents get no RIFDDT.
        ins_.ImpostaTalQuale(QStringLiteral("RIFDDT"), rifDDT > 0 && !p_.Acquisto ? QVariant(rifDDT) : QVariant());
        ins_.ImpostaTalQuale(QStringLiteral("RIFMOVORD"), rifMovOrd > 0 ? QVariant(rifMovOrd) : QVariant());
    }

    void segnaQuantita(const QVariant& q)
    {
        if (q.isNull() || !q.isValid()) return;
        // A single fractional quantity clears the flag for the whole print. Head and ordinary
        // lines are checked; component lines are not.
        if (!QuantitaIntera(NumeroStampa(q))) e_.QuantitaIntere = false;
    }

    std::optional<TCodiceCliente> codiceCliente(const QString& codice, const QString& estensione)
    {
        if (p_.Cliente.isEmpty() || codice.isEmpty()) return std::nullopt;
        // The separator keeps pairs apart that would otherwise join to the same key, such as "AB"
        // with "C" and "A" with "BC".
        const QString chiave = codice + QChar(1) + estensione;
        auto it = codiciCliente_.find(chiave);
        if (it == codiciCliente_.end()) {
            std::optional<TCodiceCliente> c;
            transcad_.setParam(QStringLiteral("K"), p_.Cliente);
            transcad_.setParam(QStringLiteral("C"), codice);
            transcad_.setParam(QStringLiteral("E"), estensione);
            transcad_.execQuery();
            if (!transcad_.eof())
                c = TCodiceCliente{transcad_.fieldByName(QStringLiteral("CODICEARTICOLO")).asString(),
                                   transcad_.fieldByName(QStringLiteral("CODICEARTICOLOALT")).asString(),
                                   transcad_.fieldByName(QStringLiteral("DESCRIZIONEALT")).asString(),
                                   transcad_.fieldByName(QStringLiteral("APPLICASOLOCONSCONTI")).asString().trimmed() ==
                                       QLatin1String("1")};
            transcad_.close();
            // An article without a customer code is stored too, as an empty optional, so it is
            // queried only once.
            it = codiciCliente_.emplace(chiave, c).first;
        }
        return it->second;
    }

    struct TArticolo {
        bool Trovato = false;
        QString Descrizione, Udm, Codice2;
    };
    // Returns a reference into the cache. It stays valid while later lookups add entries, because
    // std::map does not move its elements; trova relies on this when it looks up a second article.
    const TArticolo& articolo(const QString& codice, const QString& estensione)
    {
        const QString chiave = codice + QChar(1) + estensione;
        auto it = articoli_.find(chiave);
        if (it == articoli_.end()) {
            TArticolo a;
            articolo_.setParam(QStringLiteral("C"), codice);
            articolo_.setParam(QStringLiteral("E"), estensione);
            articolo_.execQuery();
            if (!articolo_.eof())
                a = {true, articolo_.fieldByName(QStringLiteral("DESCRIZIONE1")).asString(),
                     articolo_.fieldByName(QStringLiteral("UDM")).asString(),
                     articolo_.fieldByName(QStringLiteral("CODICE2")).asString()};
            articolo_.close();
            it = articoli_.emplace(chiave, a).first;
        }
        return it->second;
    }

    // Runs after the summing, because AssegnaTotali is what puts the codes into the slots. A code
    // missing from CODIVA gets an empty description and the rate -1.
    void descriviIva(TDatiArticoloComposto& d)
    {
        for (TSlotIva& s : d.CastellettoIva) {
            if (s.CodIva == -1) continue;
            auto it = iva_Cache_.find(s.CodIva);
            if (it == iva_Cache_.end()) {
                std::pair<QString, double> v{QString(), -1};
                iva_.setParam(QStringLiteral("C"), s.CodIva);
                iva_.execQuery();
                if (!iva_.eof())
                    v = {iva_.fieldByName(QStringLiteral("DESCRIZIONERIDOTTA")).asString(),
                         NumeroStampa(iva_.fieldByName(QStringLiteral("ALIQUOTA")).v)};
                iva_.close();
                it = iva_Cache_.emplace(s.CodIva, v).first;
            }
            s.DescrizioneIva = it->second.first;
            s.Aliquota = it->second.second;
        }
    }

    // The kit of the head row `r`: false when it cannot print as one line.
    bool trova(const TRiga& r, const TTestataDistinta& testa, TDatiArticoloComposto& d)
    {
        IniDatiArticoloComposto(d);
        // Set before any check, since Scrivi names the code and extension in its message even when
        // the kit is refused. Failures are collected in `ok` without returning early.
        d.Codice = testa.Codice;
        d.Estensione = testa.Estensione;
        bool ok = true;
        if (p_.Fattura) {
            const int rif = int(NumeroStampa(r.RifDDT)), mov = int(NumeroStampa(r.RifMovOrd));
            d.RifDDT = rif > 0 && !p_.Acquisto ? rif : -1;
            d.RifMovOrd = mov > 0 ? mov : -1;
        }
        const TArticolo* a = &articolo(d.Codice, d.Estensione);
        if (!a->Trovato && d.Estensione == QLatin1String("0")) {
            // The row explosion writes "0" for a kit without extension.
            const TArticolo& senza = articolo(d.Codice, QString());
            if (senza.Trovato) {
                // Cleared so that the head line and the customer code lookup also work without an
                // extension.
                d.Estensione.clear();
                a = &senza;
            }
        }
        if (a->Trovato) {
            d.Descrizione = a->Descrizione;
            d.Udm = a->Udm;
            d.Codice2 = a->Codice2;
        } else {
            ok = false;
        }
        if (testa.QuantitaValida) d.Quantita = testa.Quantita;
        else ok = false;
        // From the head row on, in the document's own rows.
        auto it = std::lower_bound(documento_.begin(), documento_.end(), r.NRiga,
                                   [](const TRiga& x, int n) { return x.NRiga < n; });
        if (it != documento_.end()) ++it;
        bool primo = true;
        for (; it != documento_.end(); ++it) {
            if (distinta::EChiusuraKit(it->descrizione())) break;
            const double s1 = NumeroStampa(it->Sconto), s2 = NumeroStampa(it->Sconto2), s3 = NumeroStampa(it->Sconto3);
            if (primo) {
                d.Sconto1 = s1;
                d.Sconto2 = s2;
                d.Sconto3 = s3;
                primo = false;
            } else if (s1 != d.Sconto1 || s2 != d.Sconto2 || s3 != d.Sconto3) {
                // The head line has room for one set of discounts, taken from the first component.
                // Components at 10/5/0 and 10/0/0 therefore cannot share a line, and the kit is
                // refused.
                ok = false;
            }
            const double q = NumeroStampa(it->Quantita);
            AssegnaTotali(d, int(NumeroStampa(it->CodIva)), QuotaPrezzoComponente(NumeroStampa(it->Prezzo), q, d.Quantita),
                          NumeroStampa(it->Importo), q);
        }
        descriviIva(d);
        return ok;
    }

    // Turns NULL and blank text into an invalid QVariant and leaves everything else alone, a
    // numeric 0 included. Callers use isValid() on the result to choose a fallback.
    static QVariant oNull(const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) return QVariant();
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
        return v;
    }

    void scriviTesta(const TRiga& r, const TDatiArticoloComposto& d, bool senzaArticolo)
    {
        const QString q = p_.ColonnaQuantita;
        inizia();
        riferimenti(d.RifDDT, d.RifMovOrd);
        const bool brivon = p_.StdFtBrivon2019;
        if (senzaArticolo) {
            // With no article to look up, the code read from the head is printed as the
            // description. The flag adds the pieces to the text, since this line has no quantity
            // column filled.
            ins_.Imposta(QStringLiteral("DESCRIZIONE"), brivon ? DescrizioneConPezzi(d.Codice, d.Quantita) : d.Codice);
            // Replaces the policy's value set by inizia, so it has to come after it.
            if (p_.MettiPrezzi.isValid()) ins_.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), 0);
            if (brivon) {
                ins_.ImpostaTalQuale(QStringLiteral("SCONTO"), d.Sconto1 != 0 ? QVariant(d.Sconto1) : QVariant());
                ins_.ImpostaTalQuale(QStringLiteral("SCONTO2"), d.Sconto2 != 0 ? QVariant(d.Sconto2) : QVariant());
                ins_.ImpostaTalQuale(QStringLiteral("SCONTO3"), d.Sconto3 != 0 ? QVariant(d.Sconto3) : QVariant());
            }
            esegui();
            return;
        }
        QString codice = d.Codice, descrizione = d.Descrizione;
        // The customer's code applies to a head whatever its discounts, without asking ValePer.
        if (const auto c = codiceCliente(d.Codice, d.Estensione)) {
            codice = c->CodiceAlt;
            descrizione = c->DescrizioneAlt;
        }
        ins_.Imposta(QStringLiteral("CODICEARTICOLO"), codice);
        ins_.Imposta(QStringLiteral("ESTENSIONECODICE"), d.Estensione);
        if (!p_.Fattura) {
            const QString cliFor = r.CodiceCliFor.toString().trimmed();
            // The row's own code comes first; the article's CODICE2 only fills in when that is
            // blank.
            ins_.Imposta(QStringLiteral("CODICEARTICOLOCLIFOR"), cliFor.isEmpty() ? d.Codice2 : cliFor);
        }
        if (brivon) descrizione = DescrizioneConPezzi(descrizione, d.Quantita);
        ins_.Imposta(QStringLiteral("DESCRIZIONE"), descrizione.isEmpty() ? QStringLiteral(" ") : descrizione);
        // With the "###" mark the figures are those typed on the head row; without it they are the
        // sums made by trova.
        const bool prezzo = marche_.SoloImpiantoPrezzo;
        // In the flagged layout the quantity is already in the description, and the amounts follow
        // in the lines of scriviTotali.
        if (!brivon) {
            ins_.Imposta(QStringLiteral("UDM"), prezzo ? r.Udm : QVariant(d.Udm));
            const QVariant quantita = prezzo ? oNull(r.Quantita) : QVariant(d.Quantita);
            ins_.ImpostaTalQuale(q, quantita);
            segnaQuantita(quantita);
            ins_.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), prezzo ? oNull(r.Prezzo) : QVariant(d.Prezzo));
            // The row's VAT code is kept only under "---" without "###"; in the other cases the
            // head gets 0.
            ins_.ImpostaTalQuale(QStringLiteral("CODIVA"), marche_.SoloImpianto && !prezzo ? oNull(r.CodIva) : QVariant(0));
            ins_.ImpostaTalQuale(QStringLiteral("ALIQUOTA"), oNull(r.Aliquota));
        }
        // Hiding the discounts leaves out the amount as well.
        if (!p_.NascondiSconti) {
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO"), prezzo ? oNull(r.Sconto) : QVariant(d.Sconto1));
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO2"), prezzo ? oNull(r.Sconto2) : QVariant(d.Sconto2));
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO3"), prezzo ? oNull(r.Sconto3) : QVariant(d.Sconto3));
            if (!brivon) ins_.ImpostaTalQuale(QStringLiteral("IMPORTO"), prezzo ? oNull(r.Importo) : QVariant(d.Importo));
        }
        ins_.Imposta(QStringLiteral("NOTE2"), r.Note);
        ins_.Imposta(QStringLiteral("UBICAZIONE"), r.Ubicazione);
        if (!p_.Fattura) {
            ins_.Imposta(QStringLiteral("SERIALE"), r.Seriale);
            ins_.ImpostaTalQuale(QStringLiteral("DATASCADENZA"), oNull(r.DataScadenza));
        }
        esegui();
    }

    void scriviComponente(const TRiga& r, const TDatiArticoloComposto& d, bool senzaArticolo)
    {
        inizia();
        riferimenti(d.RifDDT, d.RifMovOrd);
        QString codice = r.codice();
        QString estensione = r.estensione();
        // "0" stands for no extension; as an empty text it matches the COALESCE in the lookup.
        if (estensione == QLatin1String("0")) estensione.clear();
        QString propria = r.descrizione();
        if (const auto c = codiceCliente(codice, estensione); c && c->ValePer(NumeroStampa(r.Sconto))) {
            codice = c->CodiceAlt;
            propria = c->DescrizioneAlt;
        }
        const double q = NumeroStampa(r.Quantita);
        // Under a head with an article the text starts with the pieces per kit: 6 pieces in 2 kits
        // put 3 in front of the description, and the whole is cut to 50 characters. The divisor is
        // not 0 here, because trova refuses such kits.
        QString descrizione = senzaArticolo ? propria
                                            : (FormattaIntero(QuotaPrezzoComponente(1, q, d.Quantita)) + QLatin1Char(' ') + propria)
                                                  .left(50);
        // Tests the component's own text, because `descrizione` may already hold the number and
        // would not be empty.
        if (propria.isEmpty()) descrizione = QStringLiteral(" ");
        ins_.Imposta(QStringLiteral("DESCRIZIONE"), descrizione);
        if (senzaArticolo) {
            ins_.Imposta(QStringLiteral("CODICEARTICOLO"), codice);
            ins_.Imposta(QStringLiteral("ESTENSIONECODICE"), estensione);
        }
        ins_.Imposta(QStringLiteral("UDM"), r.Udm);
        const QString cq = p_.ColonnaQuantita;
        if (p_.StdFtBrivon2019) {
            ins_.ImpostaTalQuale(cq, oNull(r.Quantita));
            // Price and amount are zero because scriviTotali writes the values in lines of their
            // own, one for each VAT code.
            ins_.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), 0);
            ins_.ImpostaTalQuale(QStringLiteral("IMPORTO"), 0);
            ins_.ImpostaTalQuale(QStringLiteral("CODIVA"), oNull(r.CodIva));
        } else if (senzaArticolo) {
            // The head line gave no figures, so each component shows its own.
            ins_.ImpostaTalQuale(cq, oNull(r.Quantita));
            ins_.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), oNull(r.Prezzo));
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO"), oNull(r.Sconto));
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO2"), oNull(r.Sconto2));
            ins_.ImpostaTalQuale(QStringLiteral("SCONTO3"), oNull(r.Sconto3));
            ins_.ImpostaTalQuale(QStringLiteral("IMPORTO"), oNull(r.Importo));
            ins_.ImpostaTalQuale(QStringLiteral("CODIVA"), oNull(r.CodIva).isValid() ? oNull(r.CodIva) : QVariant(0));
        } else {
            // The head line already carries the kit's price and amount; repeating them here would
            // count them twice.
            for (const QString& c : {cq, QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"),
                                     QStringLiteral("SCONTO3"), QStringLiteral("IMPORTO")})
                ins_.ImpostaTalQuale(c, 0);
            ins_.ImpostaTalQuale(QStringLiteral("CODIVA"), oNull(r.CodIva).isValid() ? oNull(r.CodIva) : QVariant(0));
        }
        ins_.ImpostaTalQuale(QStringLiteral("ALIQUOTA"), oNull(r.Aliquota));
        esegui();
    }

    void scriviTotali(const TDatiArticoloComposto& d)
    {
        // The usual layout has text lines only, one for each VAT code in use, and only if the
        // policy asks for them.
        if (!p_.StdFtBrivon2019) {
            if (!p_.TotaliImponibile) return;
            for (size_t k = 0; k < d.CastellettoIva.size(); ++k) {
                const TSlotIva& s = d.CastellettoIva[k];
                if (s.CodIva == -1) continue;
                inizia();
                riferimenti(d.RifDDT, d.RifMovOrd);
                ins_.Imposta(QStringLiteral("DESCRIZIONE"), DescrizioneTotaleImponibile(s));
                esegui(QStringLiteral("Errore durante la creazione della riga tot. imponibile ") + QString::number(k + 1), false);
            }
            return;
        }
        double totale = 0;
        for (size_t k = 0; k < d.CastellettoIva.size(); ++k) {
            const TSlotIva& s = d.CastellettoIva[k];
            totale += s.Imponibile;
            if (s.CodIva == -1) continue;
            inizia();
            riferimenti(d.RifDDT, d.RifMovOrd);
            // The rate is -1 when the code was not found in CODIVA; the max prints it as 0.
            ins_.Imposta(QStringLiteral("DESCRIZIONE"), QStringLiteral("VALORE COMPONENTI CON IVA ") +
                                                            NumeroInTesto(std::max(0.0, s.Aliquota)) + QLatin1Char('%'));
            // Quantity 1 lets the same rounded figure serve as both price and amount. The sum in
            // `totale` uses the unrounded values.
            ins_.ImpostaTalQuale(p_.ColonnaQuantita, 1);
            const double imponibile = Arrotonda(2, s.Imponibile);
            ins_.ImpostaTalQuale(QStringLiteral("IMPORTO"), imponibile);
            ins_.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), imponibile);
            ins_.ImpostaTalQuale(QStringLiteral("CODIVA"), s.CodIva);
            esegui(QStringLiteral("Errore durante la creazione della riga tot. imponibile ") + QString::number(k + 1), false);
        }
        const QString riepilogo = QStringLiteral("Errore durante la creazione della riga riepilogativa imponibili");
        // The total before discounts is printed only if there is a discount to undo; the product's
        // total after it is printed every time.
        if (d.Sconto1 > 0 || d.Sconto2 > 0 || d.Sconto3 > 0) {
            inizia();
            riferimenti(d.RifDDT, d.RifMovOrd);
            ins_.Imposta(QStringLiteral("DESCRIZIONE"),
                         QStringLiteral("TOTALE IMPONIBILE DA SCONTARE: ") + FormattaDueDecimali(ImponibileLordo(d)));
            esegui(riepilogo, false);
        }
        inizia();
        riferimenti(d.RifDDT, d.RifMovOrd);
        ins_.Imposta(QStringLiteral("DESCRIZIONE"), QStringLiteral("TOTALE IMPONIBILE DEL PRODOTTO: ") + FormattaDueDecimali(totale));
        esegui(riepilogo, false);
    }

    void scriviOrdinaria(size_t i)
    {
        const TRiga& r = sorgente_[i];
        inizia();
        if (p_.Fattura) riferimenti(int(NumeroStampa(r.RifDDT)), int(NumeroStampa(r.RifMovOrd)));
        QString codice = r.Codice.toString(), descrizione = r.descrizione();
        const QString estensione = r.Estensione.toString();
        const double sconto = NumeroStampa(r.Sconto);
        // The wrapping case is tried only when the row's own code has no customer entry. An entry
        // that does not apply for lack of a discount ends the search too.
        if (const auto c = codiceCliente(codice.trimmed(), estensione.trimmed())) {
            if (c->ValePer(sconto)) {
                codice = c->CodiceAlt;
                descrizione = c->DescrizioneAlt;
            }
        } else if (descrizione.contains(QLatin1String("CONFEZIONE REGALO nr"))) {
            // A gift wrapping names the wrapped article from its 22nd
            // character: the customer's code of that article takes its place
            // when the wrapped row (the next one) qualifies.
            if (const auto w = codiceCliente(descrizione.mid(21).trimmed(), estensione.trimmed())) {
                const double scontoSeguente = i + 1 < sorgente_.size() ? NumeroStampa(sorgente_[i + 1].Sconto) : 0;
                // The test on Codice is needed because QString::replace with an empty search text
                // inserts the replacement around every character.
                if (w->ValePer(scontoSeguente) && !w->Codice.isEmpty()) descrizione.replace(w->Codice, w->CodiceAlt);
            }
        }
        ins_.Imposta(QStringLiteral("CODICEARTICOLO"), codice);
        ins_.Imposta(QStringLiteral("ESTENSIONECODICE"), estensione);
        ins_.Imposta(QStringLiteral("DESCRIZIONE"), descrizione.isEmpty() ? QStringLiteral(" ") : descrizione);
        ins_.Imposta(QStringLiteral("UDM"), r.Udm);
        const QVariant quantita = oNull(r.Quantita);
        ins_.ImpostaTalQuale(p_.ColonnaQuantita, quantita);
        segnaQuantita(quantita);
        ins_.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), oNull(r.Prezzo));
        ins_.ImpostaTalQuale(QStringLiteral("SCONTO"), oNull(r.Sconto));
        ins_.ImpostaTalQuale(QStringLiteral("SCONTO2"), oNull(r.Sconto2));
        ins_.ImpostaTalQuale(QStringLiteral("SCONTO3"), oNull(r.Sconto3));
        ins_.ImpostaTalQuale(QStringLiteral("IMPORTO"), oNull(r.Importo));
        ins_.Imposta(QStringLiteral("CODIVA"), r.CodIva);
        ins_.Imposta(QStringLiteral("ALIQUOTA"), r.Aliquota);
        const QString note = r.Note.toString();
        ins_.Imposta(QStringLiteral("NOTE2"), note);
        ins_.Imposta(QStringLiteral("UBICAZIONE"), r.Ubicazione);
        const QString q2 = ValoreTagNote(note, QStringLiteral("<Q UDM2="));
        // The second quantity has no column in the row source: it is taken from a tag in the
        // notes, and the column is left unset when the tag gives no value.
        if (!q2.trimmed().isEmpty()) ins_.ImpostaTalQuale(QStringLiteral("QUDM2VALORE"), NumeroStampa(q2));
        ins_.Imposta(QStringLiteral("QUDM2DICITURA"), r.Qudm2Dicitura);
        esegui();
    }

    TTabXForm* ctx_;
    TSessioneStampa& s_;
    // References, not copies: the caller's session and policy are read throughout the run.
    const TPoliticaDistinte& p_;
    TInserimentoStampa ins_;
    plat::Statement transcad_, articolo_, iva_;
    std::vector<TRiga> sorgente_, documento_;
    // Carried across rows, so a mark seen on one row governs the following ones until a closing
    // row.
    TMarcheDistinta marche_;
    TEsitoDistinte e_;
    int pagina_ = 1, riga_ = 0;
    std::map<QString, std::optional<TCodiceCliente>> codiciCliente_;
    std::map<QString, TArticolo> articoli_;
    std::map<int, std::pair<QString, double>> iva_Cache_;
};

} // namespace

TEsitoDistinte ScriviRigheDistinte(TTabXForm* ctx, TSessioneStampa& s, plat::Statement& righe, const TPoliticaDistinte& p)
{
    // Starts a transaction only if none is running, and neither commits nor rolls back, so the
    // inserted lines stay in the open transaction for the caller to end.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    TScrittore w(ctx, s, p);
    return w.Scrivi(righe);
}

} // namespace warf
