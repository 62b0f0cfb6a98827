/*
 * Fills the current document row from an article, or links one by code or second code, writing
 * into the row table held by TRigheDocumento. Each path decodes the article through the data
 * module, then writes description, unit, quantity, price, discounts, VAT code, commission and
 * agent, and has the amount computed last. Article notes become extra descriptive rows after it.
 * The paths share the state in s_ and the last decoded article in ultimo_, which the VAT check
 * reuses. Callbacks are optional: an unset one skips its step or gives way to a default. Band
 * prices run in a transaction of their own.
 */
#include "documents/core/rows/ArticoloRiga.h"

#include <QDate>
#include <cmath>

#include "documents/core/lert/ArticoliDecodificati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kCodice = QStringLiteral("CODICEARTICOLO");
const QString kEstensione = QStringLiteral("ESTENSIONECODICE");
const QString kSecondoCodice = QStringLiteral("CODICEARTICOLOCLIFOR");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");
const QString kUdm = QStringLiteral("UDM");
const QString kPrezzo = QStringLiteral("PREZZOUNITARIO");
const QString kSconti[3] = {QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3")};
const QString kCodIva = QStringLiteral("CODIVA");
const QString kProvvigione = QStringLiteral("PERCPROVVIGIONE");
const QString kAgente = QStringLiteral("AGENTE");
const QString kNote = QStringLiteral("NOTE");
// Written in the notes column of the rows that InserisciTestoComeRighe adds, which marks them as
// additional description.
const QString kMarcaDescrizione = QStringLiteral("<DESC. AGG.>");
const int kLarghezzaDescrizione = 50;

const QString kPrezziDaListino = QStringLiteral("TROVAPREZZICONSCONTI");
// Also looked up by this exact spelling in the database catalogue, where Firebird keeps unquoted
// names in upper case.
const QString kPrezziAgente = QStringLiteral("TROVAPREZZICONSCONTIAGE");

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }

// A numeric value of the row as a number, 0 when empty.
double valore(plat::Dataset& t, const QString& colonna)
{
    // A missing column and a null one both read as 0, so the tests for a value that is still 0
    // treat them alike.
    plat::Field* f = t.findField(colonna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString testo(plat::Dataset& t, const QString& colonna)
{
    plat::Field* f = t.findField(colonna);
    return f ? f->asString() : QString();
}

// Writes only when the table has the column, so the same fill serves tables with different
// columns. An empty QVariant clears the field. The row must already be in edit, which is why
// callers run inModifica first.
void scrivi(plat::Dataset& t, const QString& colonna, const QVariant& v)
{
    if (plat::Field* f = t.findField(colonna)) f->setValue(v);
}

} // namespace

// The band price's own transaction: a read that is restarted before each
// price, kept apart from the editor's lock transaction.
struct TArticoloRiga::Transazione {
    // Declared before the statements, so it is destroyed after them: C++ destroys members in
    // reverse order.
    plat::Transaction tr;
    TIstruzioniPerTesto istruzioni;   // the band procedure's, prepared once
};

TArticoloRiga::TArticoloRiga(TRigheDocumento& righe, TDataModuleLert& modulo, TStatoArticoloRiga stato, bool carico)
    : righe_(righe), dm_(modulo), s_(stato), carico_(carico)
{
}

TArticoloRiga::~TArticoloRiga()
{
    // The connected function holds this object, and the table belongs to TRigheDocumento, so a
    // later release of its controls would otherwise call into a destroyed object.
    QObject::disconnect(rilascio_);
    // The transaction exists only once a band price has been asked, so the pointer may still be
    // null here.
    if (tr_) tr_->tr.forceEnd();
    delete tr_;
}

plat::MemTable& TArticoloRiga::tabella() { return righe_.TableTesto; }

// The quantity column is named by the row settings, not by a constant above, so code here must ask
// for it through this method.
const QString& TArticoloRiga::colonnaQuantita() const { return righe_.Impostazioni().ColonnaQuantita; }

// Called before each group of writes, since a post, as in InserisciTestoComeRighe, ends the edit.
// A row already in edit is left as it is.
void TArticoloRiga::inModifica()
{
    if (!tabella().isEditing()) tabella().edit();
}

QString TArticoloRiga::tabX(const QString& nome)
{
    // The setting is read through the document's own lookup, keyed by name; the function passed in
    // is how the value is fetched. The TabX callback, when set, takes the place of the data
    // module.
    return righe_.LetturaDelDocumento(nome, [&] { return TabX ? TabX(nome) : dm_.ValoreTabX(nome, false); });
}

QString TArticoloRiga::tabX(const char* nome) { return tabX(QString::fromLatin1(nome)); }

bool TArticoloRiga::riportoNote()
{
    // One setting at "1" is enough; an empty list means that notes are not carried over.
    for (const QString& nome : righe_.Impostazioni().RiportoNoteArticolo)
        if (tabX(nome) == QLatin1String("1")) return true;
    return false;
}

QString TArticoloRiga::agenteZona(const QString& codice, const QString& estensione)
{
    QString zona;
    // Without a customer there is no zone to look up, and the empty result makes callers fall back
    // on the header's agent.
    if (s_.Cliente.isEmpty()) return zona;
    const QString nome = QStringLiteral("ClassificazionePerZonaAgente");
    const QString lista = righe_.LetturaDelDocumento(nome, [&] { return dm_.ValoreTabX(nome, false); });
    dm_.RicavaAgenteZona(codice, estensione, s_.Cliente, zona, &lista, righe_.MemoDelDocumento());
    return zona;
}

// The agent of a row's price: the row's, else the zone's, else the header's.
QString TArticoloRiga::agentePrezzo(const QString& zona)
{
    // Example: row agent empty, zone agent "7", header agent "3" gives "7"; with "12" on the row
    // the answer is "12".
    const QString riga = testo(tabella(), kAgente);
    if (!riga.isEmpty()) return riga;
    if (!zona.isEmpty()) return zona;
    return s_.Agente;
}

// ---------------------------------------------------------------- fill from the article

bool TArticoloRiga::CompilaRigaDaArticolo(const QString& codice, const QString& estensione, const QString& testoNote)
{
    plat::MemTable& t = tabella();
    // The code on screen serves to tell whether there is anything to fill and is remembered as the
    // last one typed; the decoding further down reads the row's fields instead.
    const QString mostrato = TestoCodice ? TestoCodice() : testo(t, kCodice);
    s_.UltimoCodiceDigitato = mostrato;
    // The second code takes over only under this rule and when no first code is shown. It is
    // trimmed, so spaces alone count as none.
    const QString secondo =
        Regole.CodiceDaSecondoCodice && mostrato.isEmpty() ? testo(t, kSecondoCodice).trimmed() : QString();
    // True here means there was nothing to do, not that an article was found. False is kept for a
    // code that was refused.
    if ((mostrato.isEmpty() && secondo.isEmpty()) || (CampiArticoloBloccati && CampiArticoloBloccati())) return true;

    // The article the row's fields show.
    TArticolo a;
    QString messaggio;
    if (!secondo.isEmpty()) {
        a.Codice2 = secondo;
        if (!dm_.DecodificaArticoloCod2(a, messaggio)) {
            // The code is cleared only when there is a message to show; a failure without one
            // leaves the row untouched. Both return false.
            if (!messaggio.isEmpty()) {
                avviso(messaggio);
                inModifica();
                scrivi(t, kSecondoCodice, QVariant());
            }
            return false;
        }
        inModifica();
        scrivi(t, kCodice, a.Codice);
        // An empty extension is stored as null, the same form the ANAMAG query below looks for
        // with IS NULL.
        scrivi(t, kEstensione, a.Estensione.isEmpty() ? QVariant() : QVariant(a.Estensione));
    } else {
        a.Codice = testo(t, kCodice);
        a.Estensione = testo(t, kEstensione);
        // An article already decoded is copied from the shared list and saves a new decoding. It
        // has to be a copy, because pricing and the discount rule change it below.
        if (const TArticolo* letto = ArticoliDecodificati ? ArticoliDecodificati->Trova(a.Codice, a.Estensione) : nullptr)
            a = *letto;
        else if (!dm_.DecodificaArticolo(a, messaggio)) {
            if (!messaggio.isEmpty()) {
                avviso(messaggio);
                inModifica();
                scrivi(t, kCodice, QVariant());
                scrivi(t, kEstensione, QVariant());
                if (s_.SecondoCodiceAbilitato) scrivi(t, kSecondoCodice, QVariant());
            }
            return false;
        }
    }
    // An outgoing note may still ship a blocked article it has in stock.
    if (ArticoloBloccatoRifiutato(a.Bloccato, a.QuantitaPresente, carico_)) {
        // Unlike a failed decoding with a message, this refusal clears no code from the row.
        avviso(QStringLiteral("Articolo bloccato"));
        return false;
    }
    // Remembered here for every kind of document, and again after pricing so that it also carries
    // the customer's price.
    ultimo_ = a;

    // A locked row keeps what it holds (with the kind's rule): a value is
    // written when the row is not locked or the value is still 0.
    const bool bloccata =
        Regole.RigaBloccataConserva && EstensioneModificabile && !EstensioneModificabile();
    // Example: on a locked row a price of 12.50 stays, while a price of 0 or null is replaced.
    // Without the lock every column counts as free. It reads the row at the time of the call, so
    // the order of calls and writes matters.
    auto libero = [&](const QString& colonna) { return !bloccata || valore(t, colonna) == 0; };

    inModifica();
    scrivi(t, kDescrizione, s_.Descrizione2 ? a.Descrizione2 : a.Descrizione1);
    // A unit already on the row survives, unless the locking rule is in force and this row is not
    // locked.
    if (testo(t, kUdm).isEmpty() || (Regole.RigaBloccataConserva && !bloccata)) scrivi(t, kUdm, a.Udm);
    // The quantity must be set before pricing, because PrezzoDellaRiga below is given the quantity
    // read from the row.
    if (!s_.CodiceLiberato && libero(colonnaQuantita()) && tabX("Qta1Auto") == QLatin1String("1"))
        scrivi(t, colonnaQuantita(), 1);

    if (DecodificaCodArtForn) DecodificaCodArtForn();

    const bool fornitore = s_.TipoCliFor == QLatin1String("F");
    const bool cliente = s_.TipoCliFor == QLatin1String("C");
    if (s_.SecondoCodiceAbilitato)
        scrivi(t, kSecondoCodice, a.Codice2);
    else if (carico_ || fornitore)
        scrivi(t, kSecondoCodice, CodiceArticoloFornitore ? CodiceArticoloFornitore() : QString());

    // Stays empty for suppliers and loads, so the agent steps below then fall back on the header's
    // agent.
    QString zona;
    if (cliente && !carico_) {
        zona = agenteZona(a.Codice, a.Estensione);
        // Cleared before pricing, so the discounts decoded with the article do not survive into
        // the row.
        if (Regole.PrezzoVenditaSoloDaFascia) a.Sconto1 = a.Sconto2 = a.Sconto3 = 0;
        righe_.PrezzoDellaRiga(*dm_.ModuloMagazzino, s_.Cliente, DataDocumento ? DataDocumento() : QString(),
                               testo(t, colonnaQuantita()), agentePrezzo(zona), a);
        ultimo_ = a;
    }
    if (cliente && !s_.CodiceLiberato) {
        // Example: under the rule, a sale price of 0 with a supplier list price of 8 writes 8; a
        // sale price of 10 writes 10. Without the rule the sale price is written even when it is
        // 0.
        const double prezzo =
            Regole.PrezzoVenditaSoloDaFascia && !(a.PrezzoVendita > 0) ? a.PrezzoListinoFornitore : a.PrezzoVendita;
        // Decided on the row as it was, before any of the four changes.
        const bool scrivere[4] = {libero(kPrezzo), libero(kSconti[0]), libero(kSconti[1]), libero(kSconti[2])};
        const double valori[4] = {prezzo, a.Sconto1, a.Sconto2, a.Sconto3};
        const QString colonne[4] = {kPrezzo, kSconti[0], kSconti[1], kSconti[2]};
        // The three arrays run in parallel: index 0 is the price and 1 to 3 are the discounts.
        // When the rule keeps the row's own discounts, only index 0 can be written.
        for (int i = 0; i < 4; ++i)
            if (scrivere[i] && (i == 0 || !Regole.ScontiDellaRiga)) scrivi(t, colonne[i], valori[i]);
    }
    // PrezzoCarico, when set, replaces the whole search by priority. It is called even for a
    // released code and is told whether the row is locked, so that choice is left to it.
    if (fornitore) {
        if (PrezzoCarico)
            PrezzoCarico(a, bloccata);
        else if (!s_.CodiceLiberato)
            prezzoFornitore(a);
    }
    // The default VAT code wins over the article's own.
    if (!s_.CodiceLiberato && libero(kCodIva)) {
        if (!s_.CodIvaDefault.isEmpty())
            t.fieldByName(kCodIva).setAsString(s_.CodIvaDefault);
        else
            scrivi(t, kCodIva, a.CodIva);
    }

    if (cliente) {
        // The article's commission wins when it is above 0.01; otherwise the base percentage of
        // the row's, zone's or header's agent is used, in that order. With no agent at all the
        // row's commission is left alone.
        if (a.Provvigione > 0.01) {
            scrivi(t, kProvvigione, a.Provvigione);
        } else {
            const QString riga = testo(t, kAgente);
            const QString agente = !riga.isEmpty() ? riga : !zona.isEmpty() ? zona : s_.Agente;
            if (!agente.isEmpty()) scrivi(t, kProvvigione, double(dm_.PercProvvigioneBaseAgente(agente)));
        }
        // Filled after the commission, and only when empty, so an agent already entered on the row
        // is kept.
        if (testo(t, kAgente).isEmpty() && (AgentiInRighe && AgentiInRighe()) && t.isEditing())
            scrivi(t, kAgente, !zona.isEmpty() ? zona : s_.Agente);
    }

    // Runs once quantity, price and discounts are in the row, and before the descriptive rows
    // below post it and move the cursor.
    if (CalcolaImporto) CalcolaImporto();

    // The article's notes as descriptive rows, and the quantity of its
    // linked article.
    double collegata = 0;
    if (riportoNote()) {
        // A text handed in by the caller replaces the article's notes and skips the linked
        // quantity question, so collegata stays 0.
        if (!testoNote.isEmpty()) {
            InserisciTestoComeRighe(testoNote);
        } else {
            bool secondaUnita = false;
            // Asked only by the kinds that ask a linked quantity.
            if (QuantitaCollegata) {
                try {
                    TTabXForm* ctx = dm_.Contesto();
                    ctx->IBTransaction1.startIfNeeded();
                    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                    ParametriSql par{{QStringLiteral("CODICE"), a.Codice}};
                    QString sql = QStringLiteral("SELECT UDM2, COEFFUDM2 FROM ANAMAG WHERE CODICE = :CODICE AND ");
                    // In SQL a comparison with null never matches, so an article without extension
                    // needs IS NULL instead of a parameter.
                    if (a.Estensione.isEmpty()) {
                        sql += QStringLiteral("ESTENSIONE IS NULL");
                    } else {
                        sql += QStringLiteral("ESTENSIONE = :ESTENSIONE");
                        par.push_back({QStringLiteral("ESTENSIONE"), a.Estensione});
                    }
                    ImpostaIstruzione(st, sql, par);
                    st.execQuery();
                    // Both the second unit and its coefficient are required: a unit with a null
                    // coefficient asks no linked quantity.
                    if (!st.eof())
                        secondaUnita = !st.fieldByName(QStringLiteral("UDM2")).asString().trimmed().isEmpty() &&
                                       !st.fieldByName(QStringLiteral("COEFFUDM2")).isNull();
                    st.close();
                } catch (const std::exception&) {
                    // An archive without second units: no linked quantity to ask.
                }
            }
            if (secondaUnita && QuantitaCollegata) collegata = QuantitaCollegata(a);
            const QString note = TestoNoteArticolo ? TestoNoteArticolo(a, collegata) : a.Note;
            InserisciTestoComeRighe(note);
        }
    }

    // Code-change chains and linked articles; the linked-article step takes
    // the link from the article just decoded.
    const TRigheDocumento::TLegameDaArticolo legame(righe_, a);
    bool aggiunti = false;
    // The sign of collegata picks the route. Negative: only the code-change chain. Up to 0.009, so
    // 0.005 as well: the chain first, then linked articles with quantity 0 if the chain replaced
    // nothing. Above that, such as 2.5: linked articles with that quantity, and the chain is not
    // asked.
    if (collegata < 0) {
        if (AgganciaCatena) AgganciaCatena(a);
    } else if (std::abs(collegata) <= 0.009) {
        const bool sostituita = AgganciaCatena && AgganciaCatena(a);
        if (!sostituita && AgganciaArticoloColl) aggiunti = AgganciaArticoloColl(codice, estensione, 0);
    } else if (AgganciaArticoloColl) {
        aggiunti = AgganciaArticoloColl(codice, estensione, collegata);
    }
    if (aggiunti && FocusQuantita) FocusQuantita();
    return true;
}

void TArticoloRiga::prezzoFornitore(const TArticolo& a)
{
    if (!PrezzoFornitore) return;
    // Tries the price sources in the configured order, or 0, 1, 2 when none is configured, and
    // stops at the first that reports success. A number outside 0 to 2 leaves its place unused:
    // {2, -1, 0} tries source 2 and then source 0.
    for (int i = 0; i < 3; ++i) {
        const int p = s_.PrioritaPrezzoFornitore ? s_.PrioritaPrezzoFornitore[i] : i;
        if (p < 0 || p > 2) continue;
        if (PrezzoFornitore(static_cast<TFontePrezzoFornitore>(p), a)) return;
    }
}

void TArticoloRiga::InserisciTestoComeRighe(const QString& testoRighe)
{
    QString t = testoRighe;
    // Line breaks are removed, not replaced by spaces: "A", a break and "B" become "AB". The split
    // that follows then works on one continuous text.
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    QStringList linee;
    dm_.DividiTesto(t, kLarghezzaDescrizione, linee);
    // An empty text returns before the post, so the row stays in edit for the caller.
    if (linee.isEmpty()) return;

    plat::MemTable& tab = tabella();
    // The article's row is posted before the cursor leaves it. The bookmark taken next is the way
    // back once the text rows are in.
    if (tab.isEditing()) tab.post();
    const plat::Dataset::Bookmark riga = tab.bookmark();
    for (const QString& linea : linee) {
        // Near the end of the table a row is added; elsewhere the cursor moves on one and a row is
        // inserted there, so the lines follow the article in order. Example: with 5 records, a
        // recNo of 4 adds, while 2 moves on and inserts.
        if (tab.recNo() >= tab.recordCount() - 1) {
            righe_.NuovaRiga();
        } else {
            tab.next();
            righe_.InserimentoRiga();
        }
        inModifica();
        scrivi(tab, kDescrizione, linea);
        scrivi(tab, kNote, kMarcaDescrizione);
        tab.post();
    }
    // Checked because rows were added since the bookmark was taken; if it no longer holds, the
    // cursor stays on the last text row.
    if (tab.bookmarkValid(riga)) tab.gotoBookmark(riga);
}

// ---------------------------------------------------------------- linking by code

QString TArticoloRiga::NoteDaRiportare(const QString& note, bool soloTag)
{
    QString t = note;
    t.remove(QLatin1Char('\n'));
    if (!soloTag) return t;
    const QString apertura = QStringLiteral("<DESCRAGG>"), chiusura = QStringLiteral("</DESCRAGG>");
    const int inizio = t.indexOf(apertura, 0, Qt::CaseInsensitive);
    const int fine = t.indexOf(chiusura, 0, Qt::CaseInsensitive);
    // A missing tag, or a closing tag that comes before the end of the opening one, gives an empty
    // text. Example: in "x<DESCRAGG>abc</DESCRAGG>y" the tags start at 1 and 14 and the opening
    // one is 10 long, so 3 characters are taken from position 11: "abc".
    if (inizio < 0 || fine < 0 || fine < inizio + apertura.size()) return QString();
    return t.mid(inizio + apertura.size(), fine - inizio - apertura.size());
}

bool TArticoloRiga::ArticoloBloccatoRifiutato(bool bloccato, double quantitaPresente, bool sempre)
{
    // Example: a blocked article with 5 in stock passes unless sempre is set; with 0.009 it counts
    // as out of stock and is refused. An article that is not blocked is never refused.
    return bloccato && (sempre || quantitaPresente < 0.01);
}

double TArticoloRiga::QuantitaFascia(const QString& testo)
{
    double q = 0;
    // Empty, unreadable and zero quantities all become 1, so the band procedure is never asked for
    // a price at quantity 0. A negative quantity passes through unchanged.
    if (!plat::strToFloat(testo.trimmed(), q) || q == 0) return 1;
    return q;
}

// Steps 7 to 13 of a link, by code and by second code alike: description,
// unit, quantity, price, discounts, VAT code, commission, agent, amount.
void TArticoloRiga::completaCollegamento(const TArticolo& a, const QString& zona)
{
    plat::MemTable& t = tabella();
    // With the callback unset this is false, so values already on the row are kept.
    const bool estensioneLibera = EstensioneModificabile && EstensioneModificabile();
    scrivi(t, kDescrizione, a.Descrizione1);
    if (testo(t, kUdm).isEmpty() || estensioneLibera) scrivi(t, kUdm, a.Udm);
    if (!s_.CodiceLiberato && tabX("Qta1Auto") == QLatin1String("1")) {
        const QString q = testo(t, colonnaQuantita()).trimmed();
        const bool haQuantita = !q.isEmpty() && valore(t, colonnaQuantita()) != 0;
        // Example: a quantity of 4 stays when the extension cannot be changed, and becomes 1 when
        // it can. An empty or zero quantity becomes 1 either way.
        if (!(haQuantita && !estensioneLibera)) scrivi(t, colonnaQuantita(), 1);
    }
    // A released code blocks all five writes. Otherwise a column is written when it is still 0 or
    // when the extension can be changed.
    auto puoScrivere = [&](const QString& colonna) {
        return !s_.CodiceLiberato && (valore(t, colonna) == 0 || estensioneLibera);
    };
    // Decided on the row as it was, before any of the five changes.
    const bool scriviPrezzo = puoScrivere(kPrezzo), scriviS1 = puoScrivere(kSconti[0]),
               scriviS2 = puoScrivere(kSconti[1]), scriviS3 = puoScrivere(kSconti[2]),
               scriviIva = puoScrivere(kCodIva);
    if (scriviPrezzo) scrivi(t, kPrezzo, a.PrezzoVendita);
    if (scriviS1) scrivi(t, kSconti[0], a.Sconto1);
    if (scriviS2) scrivi(t, kSconti[1], a.Sconto2);
    if (scriviS3) scrivi(t, kSconti[2], a.Sconto3);
    if (scriviIva) {
        if (!s_.CodIvaDefault.isEmpty())
            t.fieldByName(kCodIva).setAsString(s_.CodIvaDefault);
        else
            scrivi(t, kCodIva, a.CodIva);
    }
    // There is no fallback to the agent's base percentage here, unlike in CompilaRigaDaArticolo:
    // at 0.01 or less the row keeps its commission.
    if (a.Provvigione > 0.01) scrivi(t, kProvvigione, a.Provvigione);
    if (testo(t, kAgente).isEmpty() && t.isEditing() && (AgentiInRighe && AgentiInRighe()))
        scrivi(t, kAgente, !zona.isEmpty() ? zona : s_.Agente);
    if (CalcolaImporto) CalcolaImporto();
}

bool TArticoloRiga::AgganciaArticoloByCodice(const QString& codice, const QString& estensione)
{
    s_.UltimoCodiceDigitato = codice;
    // An empty code is not an error: there is nothing to link, and the row stays as it is.
    if (codice.isEmpty()) return true;
    plat::MemTable& t = tabella();

    TArticolo a;
    a.Codice = codice;
    a.Estensione = estensione;
    QString messaggio;
    if (!dm_.DecodificaArticolo(a, messaggio)) {
        if (!messaggio.isEmpty()) {
            avviso(messaggio);
            inModifica();
            scrivi(t, kCodice, QVariant());
            scrivi(t, kEstensione, QVariant());
        }
        return false;
    }
    if (ArticoloBloccatoRifiutato(a.Bloccato, a.QuantitaPresente, false)) {
        avviso(QStringLiteral("Articolo bloccato"));
        return false;
    }

    // The zone's agent is used twice: to choose the price here, and to fill an empty agent column
    // in completaCollegamento.
    const QString zona = agenteZona(codice, estensione);
    righe_.PrezzoDellaRiga(*dm_.ModuloMagazzino, s_.Cliente, DataDocumento ? DataDocumento() : QString(),
                           testo(t, colonnaQuantita()), agentePrezzo(zona), a);
    ultimo_ = a;

    inModifica();
    // Three cases. With second codes enabled all three columns are written. With a code already on
    // screen and a second-code column in the table, only the second code is written and the first
    // stays. Otherwise the code and extension are written.
    if (s_.SecondoCodiceAbilitato) {
        scrivi(t, kCodice, codice);
        scrivi(t, kEstensione, estensione);
        scrivi(t, kSecondoCodice, a.Codice2);
    } else if (!(TestoCodice ? TestoCodice() : QString()).isEmpty() && righe_.HaColonna(kSecondoCodice)) {
        scrivi(t, kSecondoCodice, a.Codice2);
    } else {
        scrivi(t, kCodice, codice);
        scrivi(t, kEstensione, estensione);
    }
    completaCollegamento(a, zona);

    if (!a.Note.isEmpty() && riportoNote()) {
        const bool soloTag = tabX("AbilitaTagRiportoNoteArt") == QLatin1String("1");
        const QString note = NoteDaRiportare(a.Note, soloTag);
        // InserisciTestoComeRighe posts the row itself. When the tags hold no text it is not
        // called, so the row is posted here instead.
        if (!note.isEmpty()) InserisciTestoComeRighe(note);
        else if (t.isEditing()) t.post();
    }
    return true;
}

bool TArticoloRiga::AgganciaArticoloByCodice2(const QString& codice2)
{
    s_.UltimoCodiceDigitato = codice2;
    if (codice2.isEmpty()) return true;
    plat::MemTable& t = tabella();

    TArticolo a;
    a.Codice2 = codice2;
    QString messaggio;
    if (!dm_.DecodificaArticoloCod2(a, messaggio)) {
        if (!messaggio.isEmpty()) {
            avviso(messaggio);
            inModifica();
            // With second codes enabled, the code that failed stays in the row.
            if (!s_.SecondoCodiceAbilitato) scrivi(t, kSecondoCodice, QVariant());
        }
        return false;
    }

    // The caller knows only the second code, so the zone is looked up with the code and extension
    // the decoding found.
    const QString zona = agenteZona(a.Codice, a.Estensione);
    righe_.PrezzoDellaRiga(*dm_.ModuloMagazzino, s_.Cliente, DataDocumento ? DataDocumento() : QString(),
                           testo(t, colonnaQuantita()), agentePrezzo(zona), a);
    ultimo_ = a;

    inModifica();
    if (s_.SecondoCodiceAbilitato) {
        scrivi(t, kSecondoCodice, codice2);
    } else {
        scrivi(t, kCodice, a.Codice);
        if (plat::Field* est = t.findField(kEstensione)) {
            // The extension may be read-only, as AbilitaEditazioneArticolo can leave it. The lock
            // is lifted for this one write and then put back as it was.
            const bool solaLettura = est->readOnly;
            est->readOnly = false;
            est->setValue(a.Estensione.isEmpty() ? QVariant() : QVariant(a.Estensione));
            est->readOnly = solaLettura;
        }
    }
    completaCollegamento(a, zona);
    // The second-code decoding reads no notes: no descriptive rows.
    return true;
}

// ---------------------------------------------------------------- article fields

void TArticoloRiga::AbilitaEditazioneArticolo(bool abilita)
{
    // An unchanged state returns at once. This also guarantees that, further down, the previous
    // state is the opposite of abilita.
    if (articoloModificabile_ == abilita) return;
    articoloModificabile_ = abilita;
    plat::MemTable& t = tabella();
    QStringList colonne{kCodice, kEstensione};
    if (s_.SecondoCodiceAbilitato) colonne << kSecondoCodice;
    for (const QString& c : colonne)
        if (plat::Field* f = t.findField(c)) f->readOnly = !abilita;
    if (!MostraCampiArticolo) return;
    // The fields change their lock at once, but the display waits while the table holds its
    // controls and is updated when they are released.
    if (!t.controlsHeld()) {
        MostraCampiArticolo(abilita);
        return;
    }
    if (lookInAttesa_) return;
    lookInAttesa_ = true;
    // Keeps the state shown before the first waiting change. Example: lock and then unlock while
    // held ends where it began, so on release the display is not called.
    lookPrima_ = !abilita;
    // Connected once and kept until destruction; the waiting flag makes releases with nothing
    // pending do nothing.
    if (!rilascio_)
        rilascio_ = QObject::connect(&t, &plat::Dataset::controlsReleased, [this] {
            if (!lookInAttesa_) return;
            lookInAttesa_ = false;
            if (articoloModificabile_ != lookPrima_ && MostraCampiArticolo) MostraCampiArticolo(articoloModificabile_);
        });
}

void TArticoloRiga::LiberaCodiceArticolo()
{
    // Comes first, because it lifts the read-only lock from the columns cleared below.
    AbilitaEditazioneArticolo(true);
    // From here on the fills leave the quantity, price, discounts and VAT code alone, though a
    // supplier's PrezzoCarico callback is still called.
    s_.CodiceLiberato = true;
    if (FocusCodice) FocusCodice();
    plat::MemTable& t = tabella();
    // With no rows, the released state and the focus still apply, but there is nothing to clear.
    if (t.isEmpty()) return;
    inModifica();
    scrivi(t, kEstensione, QVariant());
    scrivi(t, kCodice, QVariant());
    scrivi(t, kSecondoCodice, QVariant());
    scrivi(t, kDescrizione, QVariant());
    scrivi(t, kUdm, QVariant());
}

void TArticoloRiga::VerificaAssegnaCodIva()
{
    plat::MemTable& t = tabella();
    // The default code wins, then the article's. The first VAT code of the state serves only a row
    // without an article, so an article with no VAT code leaves the row unchanged.
    QString codice = s_.CodIvaDefault;
    const QString articolo = testo(t, kCodice);
    if (codice.isEmpty() && !articolo.isEmpty()) {
        // The row's article: the one its last fill decoded, else decoded
        // now; none found gives no code.
        TArticolo a;
        // Code and extension must both match, since the same code with another extension is a
        // different article. The remembered article can belong to another row.
        bool trovato = ultimo_.Codice == articolo && ultimo_.Estensione == testo(t, kEstensione);
        if (trovato) {
            a = ultimo_;
        } else {
            a.Codice = articolo;
            a.Estensione = testo(t, kEstensione);
            QString messaggio;
            trovato = dm_.DecodificaArticolo(a, messaggio);
        }
        if (trovato && a.CodIva > 0) codice = QString::number(a.CodIva);
    } else if (codice.isEmpty() && s_.PrimoCodIva > 0) {
        codice = QString::number(s_.PrimoCodIva);
    }
    if (codice.isEmpty() || t.isEmpty()) return;
    inModifica();
    t.fieldByName(kCodIva).setAsString(codice);
}

// ---------------------------------------------------------------- band price

long double TArticoloRiga::PrezzoArticoloFascie(const QString& fascia, const QString& codice,
                                                const QString& estensione, const QString& quantita,
                                                const QString& agente)
{
    try {
        // A disabled setting or a blank band gives 0 before any transaction is opened. Callers get
        // the same 0 when the reading fails.
        if (tabX("DocAbilitaFasce") != QLatin1String("1") || fascia.trimmed().isEmpty()) return 0;
        TTabXForm* ctx = dm_.Contesto();
        if (!tr_) {
            tr_ = new Transazione;
            tr_->tr.setDatabase(&ctx->IBDatabase1);
            // In Firebird, concurrency gives a stable snapshot of the data and nowait reports a
            // lock conflict at once instead of waiting.
            tr_->tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        }
        // A snapshot does not see what others commit after it began, so each price starts a new
        // one.
        tr_->tr.restart();
        const int decimali = dm_.ModuloMagazzino ? dm_.ModuloMagazzino->Decimali : 2;
        return PrezzoFasciaDaProcedura(ctx->IBDatabase1, tr_->tr, decimali, fascia, codice, estensione, quantita,
                                       agente, true, &tr_->istruzioni);
    } catch (const std::exception&) {
        return 0;
    }
}

double PrezzoFasciaDaProcedura(plat::Database& db, plat::Transaction& tr, int decimali, const QString& fascia,
                               const QString& codice, const QString& estensione, const QString& quantita,
                               const QString& agente, bool varianteAgente, TIstruzioniPerTesto* preparate)
{
    // A statement of its own for each call, or the caller's kept one.
    std::unique_ptr<plat::Statement> propria;
    // With a kept set the statement is found by its text and reused. Without one, each request
    // replaces propria and destroys the statement made before it.
    auto istruzione = [&](const QString& sql) -> plat::Statement& {
        if (preparate) return IstruzionePerTesto(*preparate, db, tr, sql);
        propria = std::make_unique<plat::Statement>(&db, &tr);
        return *propria;
    };
    plat::Statement* aperta = nullptr;
    try {
        if (fascia.trimmed().isEmpty()) return 0;
        const double qta = TArticoloRiga::QuantitaFascia(quantita);
        tr.startIfNeeded();
        bool conAgente = false;
        if (varianteAgente) {
            // The procedure that takes an agent is used only where the catalogue lists it;
            // elsewhere the five-argument one is called.
            const QString catalogo =
                QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME");
            plat::Statement& st = istruzione(catalogo);
            aperta = &st;
            ImpostaIstruzione(st, catalogo, {{QStringLiteral("NOME"), kPrezziAgente}});
            st.execQuery();
            conAgente = !st.eof();
            st.close();
        }

        // An empty extension is passed as "0", and further down a blank agent as "-1", so the
        // procedure gets a value for each. The date is today's, not the document's.
        ParametriSql par{{QStringLiteral("FASCIA"), fascia.trimmed()},
                         {QStringLiteral("ARTICOLO"), codice},
                         {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione},
                         {QStringLiteral("QUANTITA"), qta},
                         {QStringLiteral("DATA"), QDate::currentDate()}};
        QString sql;
        if (conAgente) {
            par.push_back({QStringLiteral("AGENTE"), agente.trimmed().isEmpty() ? QStringLiteral("-1") : agente});
            sql = QStringLiteral("EXECUTE PROCEDURE ") + kPrezziAgente +
                  QStringLiteral("(:FASCIA, :ARTICOLO, :ESTENSIONE, :QUANTITA, :DATA, :AGENTE)");
        } else {
            sql = QStringLiteral("EXECUTE PROCEDURE ") + kPrezziDaListino +
                  QStringLiteral("(:FASCIA, :ARTICOLO, :ESTENSIONE, :QUANTITA, :DATA)");
        }
        // Forgotten before the next request, which may destroy the catalogue statement; if that
        // request fails, the handler below must not close it.
        aperta = nullptr;
        plat::Statement& st = istruzione(sql);
        aperta = &st;
        ImpostaIstruzione(st, sql, par);
        plat::setReadOnly(st);   // a price procedure only computes
        st.execQuery();
        const plat::Value v = st.fieldByName(QStringLiteral("PREZZONETTO"));
        // A null net price counts as 0, the same answer as for a failed call.
        const double netto = v.isNull() ? 0.0 : v.asFloat();
        st.close();
        return Arrotonda(decimali, netto);
    } catch (const std::exception&) {
        // The statement may be one the caller keeps, so it is closed here and not left open for
        // the next price.
        if (aperta) aperta->close();
        return 0;
    }
}

} // namespace warf
