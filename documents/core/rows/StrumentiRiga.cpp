/*
 * Builds and changes document rows for the editors: gifts, discounts, replacement chains, start-up
 * costs, phrases, free text and linked articles. Pure functions compute quantities, discounts and
 * text lines; the row steps write them into the in-memory table and leave numbering, decoding and
 * amounts to the callbacks of TScritturaRighe. Field reads and writes act on the table's current
 * row, so values are taken before a row is added and the position is put back afterwards where the
 * caller needs it. The usual order is to post what is pending, add a row, block the code field's
 * signals, write the columns, recompute and post. Database reads share the transaction of the
 * rows, started if needed.
 */
#include "documents/core/rows/StrumentiRiga.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>

#include "articles/data/TagNoteArticolo.h"
#include "articles/register/MagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DispCatena.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/tags/TagRighe.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

// Characters in one description row, used for free text and wrapped phrases, and for cut phrases
// when the column declares no size.
constexpr int kLarghezzaRiga = 50;

QString testo(const plat::MemTable& t, const char* c)
{
    // The cast is there because findField is not const; the table is only read. A missing column
    // and a null both read as empty text.
    const plat::Field* f = const_cast<plat::MemTable&>(t).findField(QString::fromLatin1(c));
    return f && !f->isNull() ? f->asString() : QString();
}

double numero(const plat::MemTable& t, const QString& c)
{
    const plat::Field* f = const_cast<plat::MemTable&>(t).findField(c);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

double numero(const plat::MemTable& t, const char* c) { return numero(t, QString::fromLatin1(c)); }

void scrivi(plat::MemTable& t, const QString& c, const QVariant& v)
{
    // A column the table lacks is skipped silently, so one step can serve rows with different
    // columns.
    if (plat::Field* f = t.findField(c)) f->setValue(v);
}

void scrivi(plat::MemTable& t, const char* c, const QVariant& v) { scrivi(t, QString::fromLatin1(c), v); }

// The quantity column of the kind's rows.
const QString& colonnaQuantita(const TRigheDocumento& righe) { return righe.Impostazioni().ColonnaQuantita; }
const QString& colonnaQuantita(const TScritturaRighe& s) { return colonnaQuantita(*s.Righe); }

// Empty text is stored as null, not as an empty string.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

void avviso(const TScritturaRighe& s, const QString& messaggio)
{
    plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, s.Genitore);
}

void inModifica(plat::MemTable& t)
{
    if (!t.isEditing()) t.edit();
}

void calcola(const TScritturaRighe& s)
{
    if (s.CalcolaImporto) s.CalcolaImporto();
}

// Appends a row at the end, or inserts one after the current row.
void rigaDopo(const TScritturaRighe& s, bool inCoda)
{
    plat::MemTable& t = s.Righe->TableTesto;
    // Posting comes first, so that the position tested below is that of a settled row.
    if (t.isEditing()) t.post();
    // With four rows and the current one at 1, the table moves to 2 and the insertion lands
    // between the two; at 3, the last, the row is appended instead.
    if (inCoda || t.isEmpty() || t.recNo() >= t.recordCount() - 1) {
        s.NuovaRiga();
    } else {
        t.next();
        s.InserimentoRiga();
    }
    // Callers write fields straight after this call, so the new row must be in edit whatever the
    // editor's callback left.
    inModifica(t);
}

// The statement of an article by code and extension (an empty extension is
// the article without one).
void articolo(plat::Statement& st, const QString& colonne, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ") + colonne +
                          QStringLiteral(" FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
}

// The article the row's hook has just decoded, when it is the row the
// link's own read would find: the same code and extension, and for an
// empty extension no blank one on file (the read matches an empty
// extension with a missing or a blank one, the decoding with a missing one
// only; an extension of blanks is read).
const TArticolo* legameLetto(const TScritturaRighe& s, const QString& codice, const QString& estensione)
{
    // A null result sends the caller to its own read of the article.
    const TArticolo* a = s.Righe->ArticoloDelLegame();
    if (!a || !a->CollegatoLetto || a->Codice != codice || a->Estensione != estensione) return nullptr;
    if (estensione.isEmpty()) return a->GemellaVuota ? nullptr : a;
    return estensione.trimmed().isEmpty() ? nullptr : a;
}

} // namespace

// ---------------------------------------------------------------- values in, values out

double QuantitaOmaggio(const QString& quantita, double soglia, double quantitaPerSoglia, int multipli)
{
    // A threshold of zero or less means no gift, and also keeps the loop from subtracting nothing.
    if (!(soglia > 0)) return 0;
    bool intero = false;
    double a = double(quantita.trimmed().toLongLong(&intero));
    // Text that is not a whole number, such as "2,5", counts as 0 and earns no gift.
    if (!intero) a = 0;
    double f = 0;
    // Each pass uses up one threshold. Quantity 25 with threshold 10, 1 gift per threshold and 3
    // multiples goes 25, 15, 5 and gives 2; with 1 multiple it gives 1. A multiple below 1 counts
    // as 1.
    for (int i = 0; i < std::max(1, multipli) && a >= soglia; ++i) {
        f += quantitaPerSoglia;
        a -= soglia;
    }
    return f;
}

// The new discount takes the first of the three places that is zero. When all are taken it is
// compounded into the third: 20 already there and 10 more give (100 - 20) * 10 / 100 + 20 = 28,
// the same as taking 20% and then 10% off.
TScontiRiga ApplicaSconto(TScontiRiga s, double sconto)
{
    if (s.S1 == 0)
        s.S1 = sconto;
    else if (s.S2 == 0)
        s.S2 = sconto;
    else if (s.S3 == 0)
        s.S3 = sconto;
    else
        s.S3 = (100 - s.S3) * sconto / 100 + s.S3;
    return s;
}

bool ScontoDaImporto(const QString& importo, double prezzo, double quantita, double& sconto)
{
    QString t = importo.trimmed();
    const int punto = int(t.indexOf(QLatin1Char('.')));
    // The number parser is given a decimal comma, so a typed point is turned into one.
    if (punto >= 0) t[punto] = QLatin1Char(',');
    double v = 0;
    // A zero price or quantity leaves nothing to divide by; on false the caller's discount is
    // untouched.
    if (!plat::strToFloat(t, v) || prezzo * quantita == 0) return false;
    // The discount that brings price times quantity down to the typed amount: 90 on 10 pieces at
    // 10 gives 100 - 90 * 100 / 100 = 10. An amount above the full value gives a negative
    // discount.
    sconto = 100.0 - v * 100.0 / (prezzo * quantita);
    return true;
}

QStringList LineeTestoLibero(const QString& testo, int larghezza)
{
    // All line ends become a single carriage return, so that each break is one character in the
    // cut below. The width must be at least 1, since a cut of no characters would never shorten
    // the text.
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList linee;
    while (!t.isEmpty()) {
        const int cr = int(t.indexOf(QLatin1Char('\r')));
        // A break within the width, or right after it, ends the line and is consumed with it. With
        // width 5, "ab", a break and "cdefghi" give "ab", "cdefg" and "hi"; five characters
        // followed by a break give no extra empty line, while two breaks in a row do give one.
        const int taglio = cr >= 0 && cr <= larghezza ? cr + 1 : std::min<int>(larghezza, int(t.size()));
        QString pezzo = t.left(taglio);
        pezzo.remove(QLatin1Char('\r'));
        linee << pezzo;
        t.remove(0, taglio);
    }
    return linee;
}

QString TestoRiferimentoFattura(const QString& numero, const QString& data)
{
    return QStringLiteral("Rif.to a FT n° ") + numero + QStringLiteral(" del ") + data;
}

QString NoteConUdm2(QString note, TModoUdm2 modo, const QString& quantita, const QString& udm)
{
    // The document-print mode writes just the print tag and the production mode just the order
    // tags; another mode writes both. The unit is tagged only when there is one, and the caller's
    // notes are not changed, as the text is a copy.
    if (modo != TModoUdm2::StampaDocumento) {
        tagriga::ScriviTagRiga(note, tagriga::TagQUdm2Comanda, quantita);
        if (!udm.isEmpty()) tagriga::ScriviTagRiga(note, tagriga::TagUdm2Comanda, udm);
    }
    if (modo != TModoUdm2::ComandaProduzione) tagriga::ScriviTagRiga(note, tagriga::TagQUdm2Stampa, quantita);
    return note;
}

// ---------------------------------------------------------------- gifts

void AgganciaOmaggio(const TScritturaRighe& s, const TArticolo& listino, const QString& quantita)
{
    // Keeps the gift row directly below the article row in step with the quantity: an existing
    // gift row gets the new quantity, a missing one is added when due, and one no longer due is
    // left in place with a warning. The table ends on the article row again.
    plat::MemTable& t = s.Righe->TableTesto;
    const double omaggio = QuantitaOmaggio(quantita, listino.OmaSoglia, listino.OmaQuantita, listino.OmaMultipli);
    // Less than one whole piece is not a gift.
    const bool dovuto = omaggio >= 1;
    // Runs after a gift row was updated, warned about or added, not when there was nothing to do.
    auto avanti = [&s] {
        if (s.FocusDopoQuantita) s.FocusDopoQuantita();
    };
    // A price list entry without a gift code gives away the article itself, with its own
    // extension.
    const QString codiceOmaggio = listino.OmaCodice.isEmpty() ? listino.Codice : listino.OmaCodice;
    const QString estOmaggio = listino.OmaCodice.isEmpty() ? listino.Estensione : listino.OmaEstensione;
    if (t.isEditing()) t.post();
    const int corrente = t.recNo();
    if (corrente + 1 < t.recordCount()) {
        t.moveTo(corrente + 1);
        // The row below counts as the gift row by its code; the extension is not compared.
        if (testo(t, "CODICEARTICOLO") == codiceOmaggio) {
            if (dovuto) {
                t.edit();
                scrivi(t, colonnaQuantita(s), omaggio);
                calcola(s);
                t.post();
            } else {
                // The table is still on the gift row here, so the NRIGA shown is the number of the
                // row to delete.
                avviso(s, QStringLiteral("Attenzione: non ci sono più le condizioni per applicare l'omaggio ") +
                              (codiceOmaggio + QLatin1Char(' ') + estOmaggio).trimmed() +
                              QStringLiteral(".\rEliminare la riga ") + testo(t, "NRIGA"));
            }
            t.moveTo(corrente);
            avanti();
            return;
        }
        t.moveTo(corrente);
        if (!dovuto) return;
        // Insertion goes before the current row, so the table moves one down to place the gift
        // between the article and what followed it.
        t.moveTo(corrente + 1);
        s.InserimentoRiga();
    } else {
        if (!dovuto) return;
        s.NuovaRiga();
    }
    // The new row: the gift article at 0,01 a piece.
    plat::Transaction& tr = *s.Righe->Transazione();
    tr.startIfNeeded();
    plat::Statement st(s.Righe->Database(), &tr);
    articolo(st, QStringLiteral("DESCRIZIONE1"), codiceOmaggio, estOmaggio);
    st.execQuery();
    // An article not on file leaves the description empty; the gift row is written all the same.
    const QString descrizione = st.eof() ? QString() : st.field(0).asString();
    st.close();
    inModifica(t);
    {
        // With the code field's signals blocked, writing the code does not start the field's
        // change handler. The blocker ends with this scope, after the post.
        const QSignalBlocker distacco(s.Codice);
        scrivi(t, "ESTENSIONECODICE", testoONull(estOmaggio));
        scrivi(t, "CODICEARTICOLO", codiceOmaggio);
        scrivi(t, colonnaQuantita(s), omaggio);
        scrivi(t, "DESCRIZIONE", descrizione);
        scrivi(t, "PREZZOUNITARIO", 0.01);
        calcola(s);
        t.post();
    }
    t.moveTo(corrente);
    avanti();
}

bool OmaggioDisponibile(const std::function<QString(const QString&)>& tabX)
{
    // Both the gift article and its VAT code must be set in the company settings, because the gift
    // row is written with both.
    return tabX && !tabX(QStringLiteral("CodiceArticoloOmaggio")).trimmed().isEmpty() &&
           !tabX(QStringLiteral("CodiceIVAOmaggio")).trimmed().isEmpty();
}

void AggiungiOmaggio(const TScritturaRighe& s)
{
    // Appends a gift row for the current article under the company's gift code, at the opposite of
    // the row's price and with the same discounts: a row at 12,50 gives a gift at -12,50. All
    // checks and the question come before the first change to the table.
    plat::MemTable& t = s.Righe->TableTesto;
    if (t.isEmpty() && !t.isEditing()) {
        avviso(s, QStringLiteral("Nessuna riga nel testo"));
        return;
    }
    const QString codice = testo(t, "CODICEARTICOLO"), estensione = testo(t, "ESTENSIONECODICE");
    if (codice.trimmed().isEmpty()) {
        avviso(s, QStringLiteral("Nessun articolo specificato nella riga corrente"));
        return;
    }
    QString risposta;
    if (!InputQuery(QStringLiteral("Inserimento omaggio"),
                    QStringLiteral("Quantità omaggi per l'articolo ") + codice + QLatin1Char(' ') + estensione, risposta,
                    s.Genitore))
        return;
    double quantita = 0;
    if (!plat::strToFloat(risposta.trimmed(), quantita)) {
        avviso(s, QStringLiteral("Specificare una quantità numerica valida"));
        return;
    }
    // A row without a price gives a gift at 0, never at minus zero.
    const double prezzoRiga = numero(t, "PREZZOUNITARIO");
    const QVariant prezzo = prezzoRiga == 0 ? 0.0 : -prezzoRiga;
    // Taken now, because the new row becomes the current one. They are kept as variants so that a
    // null discount stays null.
    const QVariant sconti[3] = {t.fieldByName(QStringLiteral("SCONTO")).value(),
                                t.fieldByName(QStringLiteral("SCONTO2")).value(),
                                t.fieldByName(QStringLiteral("SCONTO3")).value()};
    // A missing settings reader gives empty text, which is then written as null.
    auto tabX = [&s](const char* n) { return s.TabX ? s.TabX(QString::fromLatin1(n)).trimmed() : QString(); };
    // The gift goes to the end of the rows, not below its article.
    rigaDopo(s, true);
    const QSignalBlocker distacco(s.Codice);
    scrivi(t, "CODICEARTICOLO", testoONull(tabX("CodiceArticoloOmaggio")));
    scrivi(t, "ESTENSIONECODICE", testoONull(tabX("EstensioneCodiceOmaggio")));
    scrivi(t, "DESCRIZIONE", QStringLiteral("Omaggio su articolo ") + codice + QLatin1Char(' ') + estensione);
    scrivi(t, colonnaQuantita(s), quantita);
    scrivi(t, "PREZZOUNITARIO", prezzo);
    scrivi(t, "SCONTO", sconti[0]);
    scrivi(t, "SCONTO2", sconti[1]);
    scrivi(t, "SCONTO3", sconti[2]);
    scrivi(t, "CODIVA", testoONull(tabX("CodiceIVAOmaggio")));
    calcola(s);
    t.post();
}

// ---------------------------------------------------------------- discounts

void ApplicaScontoARighe(TRigheDocumento& righe, double sconto, const std::function<void()>& calcolaImporto)
{
    plat::MemTable& t = righe.TableTesto;
    if (t.isEditing()) t.post();
    if (t.isEmpty()) return;
    const int corrente = t.recNo();
    // Controls are held while the loop moves through the rows, so that the grid does not follow
    // each step.
    t.disableControls();
    try {
        for (int r = 0; r < t.recordCount(); ++r) {
            t.moveTo(r);
            // Rows without an article, such as descriptions, take no discount.
            if (testo(t, "CODICEARTICOLO").trimmed().isEmpty()) continue;
            const TScontiRiga nuovi =
                ApplicaSconto({numero(t, "SCONTO"), numero(t, "SCONTO2"), numero(t, "SCONTO3")}, sconto);
            t.edit();
            scrivi(t, "SCONTO", nuovi.S1);
            scrivi(t, "SCONTO2", nuovi.S2);
            scrivi(t, "SCONTO3", nuovi.S3);
            // The amount is recomputed after the three discounts are written and before the post,
            // while the row is still in edit.
            if (calcolaImporto) calcolaImporto();
            t.post();
        }
    } catch (...) {
        // A failure must not leave the controls disabled. Rows already posted keep their new
        // discount.
        t.enableControls();
        throw;
    }
    t.enableControls();
    t.moveTo(corrente);
}

bool ChiediScontoARighe(TRigheDocumento& righe, QWidget* genitore, const std::function<void()>& calcolaImporto)
{
    QString risposta;
    if (!InputQuery(QStringLiteral("Applica sconto"), QStringLiteral("Inserire % di sconto"), risposta, genitore))
        return false;
    double sconto = 0;
    if (!plat::strToFloat(risposta.trimmed(), sconto)) {
        plat::messageDlg(QStringLiteral("Lo sconto inserito non è un valore numerico valido"), plat::MsgType::Warning,
                         plat::mbOK, 0, genitore);
        return false;
    }
    // Reached only with a number; a cancelled question or invalid text returns false with the rows
    // unchanged.
    ApplicaScontoARighe(righe, sconto, calcolaImporto);
    return true;
}

// ---------------------------------------------------------------- chains

TCatenaRiga CatenaDaCampi(const plat::DBEdit& codice, const QLineEdit& estensione, const QLineEdit& quantita,
                          const TSequenzaInvio* sequenza)
{
    TCatenaRiga c;
    c.CodiceModificabile = !codice.readOnlySetting();
    c.Codice = codice.text();
    c.Estensione = estensione.text();
    c.Quantita = quantita.text();
    // The entry texts are what the code and extension held when the focus came in. AgganciaCatena
    // compares them with the present texts to see whether the user changed the article.
    if (sequenza) {
        c.CodiceInIngresso = sequenza->ValoreInIngresso(QStringLiteral("CODICEARTICOLO"));
        c.EstensioneInIngresso = sequenza->ValoreInIngresso(QStringLiteral("ESTENSIONECODICE"));
    }
    return c;
}

bool AgganciaCatena(const TScritturaRighe& s, const TCatenaRiga& c)
{
    const QString leggera = QStringLiteral("CateneLight");
    const auto leggi = [&] { return s.TabX(leggera); };
    // With the light setting at "1" the chain is offered only for a changed article. A code left
    // as it was stops here, and so does a new code with a non-empty extension that did not change;
    // with an empty extension the changed code is enough.
    if (s.TabX && (s.Righe ? s.Righe->LetturaDelDocumento(leggera, leggi) : leggi()) == QLatin1String("1")) {
        if (c.Codice == c.CodiceInIngresso) return false;
        if (!c.Estensione.isEmpty() && c.Estensione == c.EstensioneInIngresso) return false;
    }
    // CatenaInCorso stops a second entry: writing the chain's rows runs the editor's own steps,
    // which could otherwise open the dialog again.
    if (c.Carico || !c.CodiceModificabile || (c.CatenaInCorso && *c.CatenaInCorso) || c.Codice.isEmpty()) return false;
    // A code in no chain opens no dialog.
    if (c.SenzaCatena && c.SenzaCatena->contains(c.Codice)) return false;
    {
        plat::Transaction& tr = *s.Righe->Transazione();
        tr.startIfNeeded();
        // The prepared statement is kept by the rows under this name, so it is closed as soon as
        // its single answer is read.
        const std::shared_ptr<plat::Statement> catena = s.Righe->IstruzionePreparata(QStringLiteral("CatenaCodice"));
        plat::Statement& st = *catena;
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 1 FROM CATENECAMBICOD WHERE CODICEARTICOLO = :CODICE"),
                          {{QStringLiteral("CODICE"), c.Codice}});
        st.execQuery();
        const bool inCatena = !st.eof();
        st.close();
        if (!inCatena) {
            // The caller's set remembers codes without a chain and spares the query the next time
            // one is typed.
            if (c.SenzaCatena) c.SenzaCatena->insert(c.Codice);
            return false;
        }
    }
    TDataModuleLert* modulo = s.Modulo;
    // The dialog needs a quantity, so an empty field counts as one piece.
    TDispCatenaForm f(s.Genitore, &modulo, c.Codice, c.Estensione, c.Quantita.isEmpty() ? QStringLiteral("1") : c.Quantita,
                      c.Modo);
    if (!f.ArticoloConCatena()) return false;
    const int esito = f.showModal();
    // mrOk writes the whole chain into the rows, mrYes replaces the article with the single one
    // selected.
    if (esito != plat::mrOk && esito != plat::mrYes) return false;

    plat::MemTable& t = s.Righe->TableTesto;
    bool dummy = false;
    bool& inCorso = c.CatenaInCorso ? *c.CatenaInCorso : dummy;
    struct Ripristino {
        bool& b;
        // The flag is cleared however the function is left, also by an exception from the editor's
        // steps.
        ~Ripristino() { b = false; }
    } ripristino{inCorso};
    inCorso = true;
    // Writes one article of the chain on the current row. The codes go in with the field's signals
    // blocked, and the decoding and the quantity exit are then called explicitly in that order, so
    // that each runs once the row holds its new values.
    auto scriviRiga = [&](const QString& codice, const QString& estensione, const QVariant& quantita) {
        inModifica(t);
        {
            const QSignalBlocker distacco(s.Codice);
            scrivi(t, "ESTENSIONECODICE", testoONull(estensione));
            scrivi(t, "CODICEARTICOLO", codice);
            // The single replacement passes no quantity and keeps the one on the row.
            if (quantita.isValid()) scrivi(t, colonnaQuantita(s), quantita);
        }
        if (s.DecodificaRigaArticolo) s.DecodificaRigaArticolo(codice, estensione);
        if (c.UscitaQuantita) c.UscitaQuantita();
        if (t.isEditing()) t.post();
    };
    if (esito == plat::mrOk) {
        bool prima = true;
        for (f.TabCatena.first(); !f.TabCatena.eof(); f.TabCatena.next()) {
            const QString codice = f.TabCatena.fieldByName(QStringLiteral("Codice")).asString();
            const QString estensione = f.TabCatena.fieldByName(QStringLiteral("Estensione")).asString();
            const qint64 quantita = f.TabCatena.fieldByName(QStringLiteral("Quantita")).asInt64();
            // The first article overwrites the typed row and the others follow below it in order:
            // three articles started on row 4 fill rows 4, 5 and 6.
            if (!prima) rigaDopo(s, false);
            prima = false;
            scriviRiga(codice, estensione, quantita);
        }
    } else {
        // Nothing selected in the dialog leaves the typed row unchanged.
        if (!f.QueryCatena.active() || f.QueryCatena.isEmpty()) return false;
        scriviRiga(f.QueryCatena.fieldByName(QStringLiteral("CODICE")).asString(),
                   f.QueryCatena.fieldByName(QStringLiteral("ESTENSIONE")).asString(), QVariant());
    }
    return true;
}

// ---------------------------------------------------------------- start-up costs

QStringList CodiciAvviamentoMancanti(TRigheDocumento& righe)
{
    // Collects the start-up cost codes the document owes. Each article row names its cost in INFO2
    // and the quantity from which it is no longer due in INFO4; costs already present as rows are
    // taken out at the end. Any pending edit is posted, and the position is restored.
    plat::MemTable& t = righe.TableTesto;
    if (t.isEditing()) t.post();
    QStringList codici, presenti;
    plat::Transaction& tr = *righe.Transazione();
    tr.startIfNeeded();
    plat::Statement st(righe.Database(), &tr);
    const int corrente = t.recNo();
    t.disableControls();
    try {
        for (int r = 0; r < t.recordCount(); ++r) {
            t.moveTo(r);
            const QString codice = testo(t, "CODICEARTICOLO");
            if (codice.isEmpty()) continue;
            presenti << codice;
            articolo(st, QStringLiteral("INFO2, INFO4"), codice, testo(t, "ESTENSIONECODICE"));
            st.execQuery();
            if (!st.eof() && !st.field(0).asString().trimmed().isEmpty()) {
                const QString avviamento = st.field(0).asString().trimmed();
                const double soglia = st.field(1).isNull() ? 0 : st.field(1).asFloat();
                // The quantity is cut to whole pieces first: 9,8 against a threshold of 10 counts
                // as 9 and owes the cost, while 10,5 counts as 10 and does not. A null threshold
                // is 0, which no quantity of zero or more falls below. A code owed by several rows
                // is listed once.
                if (std::trunc(numero(t, colonnaQuantita(righe))) < soglia && !codici.contains(avviamento))
                    codici << avviamento;
            }
            st.close();
        }
    } catch (...) {
        t.enableControls();
        throw;
    }
    t.enableControls();
    if (corrente >= 0) t.moveTo(corrente);
    // Done after the loop because a cost row may stand below the article that asks for it.
    codici.erase(std::remove_if(codici.begin(), codici.end(), [&](const QString& c) { return presenti.contains(c); }),
                 codici.end());
    return codici;
}

void VerificaAggiuntaAvviamento(const TScritturaRighe& s, const std::function<void(bool)>& abilitaArticolo)
{
    // Adds the missing start-up costs as rows of quantity 1 at the end, once the user agrees.
    // Nothing is asked when no cost is missing.
    const QStringList codici = CodiciAvviamentoMancanti(*s.Righe);
    if (codici.isEmpty()) return;
    if (plat::messageDlg(QStringLiteral("Il testo del documento verrà rettificato con i costi di avviamento macchina: "
                                        "procedere con l'aggiunta?"),
                         plat::MsgType::Warning, plat::mbYesNo, 0, s.Genitore) != plat::mrYes)
        return;
    plat::MemTable& t = s.Righe->TableTesto;
    if (!t.isEmpty()) {
        t.last();
        // A last row with a code or a description is followed by an empty posted row before the
        // costs; a last row with neither gets none.
        if (!testo(t, "CODICEARTICOLO").isEmpty() || !testo(t, "DESCRIZIONE").isEmpty()) {
            s.NuovaRiga();
            t.post();
        }
    }
    if (abilitaArticolo) abilitaArticolo(true);
    for (const QString& codice : codici) {
        s.NuovaRiga();
        inModifica(t);
        {
            const QSignalBlocker distacco(s.Codice);
            scrivi(t, "CODICEARTICOLO", codice);
            // The field is filled by hand while its signals are blocked, so it shows the code
            // without its change handler running.
            if (s.Codice) s.Codice->setText(codice);
            scrivi(t, colonnaQuantita(s), 1);
        }
        t.post();
        // The row is posted and opened again, so that the decoding works on a row already in the
        // table. Costs are decoded without an extension.
        t.edit();
        if (s.DecodificaRigaArticolo) s.DecodificaRigaArticolo(codice, QString());
        calcola(s);
        if (t.isEditing()) t.post();
    }
}

// ---------------------------------------------------------------- phrases and free text

QString TestoFraseConCliente(const TScritturaRighe& s, const QString& frase, const QString& tabellaTestata,
                             const QString& idDocumento)
{
    static const QRegularExpression segnaposto(QStringLiteral("<CLIENTI\\.([A-Za-z0-9_$]+)>"));
    // A phrase without customer placeholders needs no query.
    if (!frase.contains(QStringLiteral("<CLIENTI."))) return frase;
    QString r = frase;
    plat::Transaction& tr = *s.Righe->Transazione();
    tr.startIfNeeded();
    plat::Query q(s.Righe->Database(), &tr);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT C.* FROM ") + checkedIdentifier(tabellaTestata) +
                          QStringLiteral(" A LEFT JOIN CLIENTI C ON (A.CODICECLIENTE = C.CODICE) WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), idDocumento.trimmed().toLongLong()}});
    q.open();
    if (!q.isEmpty())
        for (int i = 0; i < q.fieldCount(); ++i) {
            plat::Field* f = q.field(i);
            // Column names are put in capitals and the match is case-sensitive, so a placeholder
            // must be written in capitals to be filled.
            r.replace(QStringLiteral("<CLIENTI.") + f->fieldName().toUpper() + QLatin1Char('>'),
                      f->isNull() ? QString() : f->asString().trimmed());
        }
    q.close();
    // Whatever is left, an unknown column or a document not found, is removed so that no
    // placeholder reaches the printed text.
    r.replace(segnaposto, QString());
    return r;
}

void RiportaFrase(const TScritturaRighe& s, const QString& codice, bool inCoda, const QString& tabellaTestata,
                  const QString& idDocumento, TModoFrase modo, int larghezza)
{
    // Writes a registered phrase as one description row per line. The cutting mode splits at the
    // column's width and writes just the text; the other mode wraps through the module and adds
    // the phrase's two flags as note tags. A code that is not a number, an unknown phrase or a
    // blank one writes nothing.
    plat::Transaction& tr = *s.Righe->Transazione();
    tr.startIfNeeded();
    plat::Statement st(s.Righe->Database(), &tr);
    bool numerico = false;
    const qint64 n = codice.trimmed().toLongLong(&numerico);
    if (!numerico) return;
    ImpostaIstruzione(st, QStringLiteral("SELECT MEMOFRASI, DESCAGG, ESCLFATT FROM FRASI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), n}});
    st.execQuery();
    if (st.eof()) return;
    const QString frase = st.field(0).asString();
    const bool descAgg = st.field(1).asString().trimmed() == QLatin1String("1");
    const bool esclFatt = st.field(2).asString().trimmed() == QLatin1String("1");
    st.close();
    if (frase.trimmed().isEmpty()) return;
    QStringList linee;
    plat::MemTable& t = s.Righe->TableTesto;
    const bool taglio = modo == TModoFrase::TaglioCampo;
    if (taglio) {
        // The in-memory rows take the column's width from the archive.
        const int colonna = t.fieldIndex(QStringLiteral("DESCRIZIONE"));
        // A column of 60 with a requested width of 40 cuts at 40; a requested 80 or 0 cuts at 60,
        // so that a line never exceeds a column of declared size.
        const int archivio = colonna >= 0 && t.fieldDef(colonna).size > 0 ? t.fieldDef(colonna).size : kLarghezzaRiga;
        // Line feeds are dropped first, so in this mode a carriage return is what ends a line.
        linee = LineeTestoLibero(TestoFraseConCliente(s, frase, tabellaTestata, idDocumento).remove(QLatin1Char('\n')),
                                 larghezza > 0 ? std::min(larghezza, archivio) : archivio);
    } else {
        s.Modulo->DividiTesto(TestoFraseConCliente(s, frase, tabellaTestata, idDocumento), kLarghezzaRiga, linee);
    }
    const QSignalBlocker distacco(s.Codice);
    for (const QString& linea : linee) {
        // The row just written is the current one at the next pass, which keeps the lines in order
        // even when they go into the middle of the document.
        rigaDopo(s, inCoda);
        scrivi(t, "DESCRIZIONE", linea);
        if (taglio) {
            t.post();
            continue;
        }
        // The tags are added to whatever notes the editor's new row already carries.
        QString note = testo(t, "NOTE");
        if (descAgg) tagriga::ScriviTagRiga(note, tagriga::TagDescAgg);
        if (esclFatt) tagriga::ScriviTagRiga(note, tagriga::TagEsclFatt);
        if (!note.isEmpty()) scrivi(t, "NOTE", note);
        t.post();
    }
}

void RiportaTesto(const TScritturaRighe& s, const QString& testoLibero, bool sotto, bool aCapo)
{
    QStringList linee;
    // Wrapping is left to the module; otherwise the text is cut at exactly 50 characters, even
    // inside a word.
    if (aCapo)
        s.Modulo->DividiTesto(testoLibero, kLarghezzaRiga, linee);
    else
        linee = LineeTestoLibero(testoLibero, kLarghezzaRiga);
    plat::MemTable& t = s.Righe->TableTesto;
    if (t.isEditing()) t.post();
    const QSignalBlocker distacco(s.Codice);
    bool prima = true;
    for (const QString& linea : linee) {
        // In an empty table there is no row to go above, so the first line is appended as the
        // others are.
        if (!sotto && prima && !t.isEmpty()) {
            // Above: the first line before the current row, the others after it.
            s.InserimentoRiga();
            inModifica(t);
        } else {
            rigaDopo(s, false);
        }
        prima = false;
        scrivi(t, "DESCRIZIONE", linea);
        t.post();
    }
}

// ---------------------------------------------------------------- history price

bool SceltaPrezzoStorico(QWidget* genitore, TDataModuleLert& modulo, const QString& codice, const QString& estensione,
                         const QString& controparte, bool fornitore, double& prezzo, bool& trovato)
{
    // Shows an article's price history with a customer or a supplier and hands back the price of
    // the row the user was on. False means the history did not open or the window was not
    // confirmed. The price and the found flag may be filled even then, so the caller must look at
    // the result first.
    TDataModuleBase* magazzino = modulo.ModuloMagazzino;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(&magazzino, genitore));
    const bool aperta = fornitore ? f->ConsultazioneStoricoArtF(codice, estensione, controparte)
                                  : f->ConsultazioneStoricoArtC(codice, estensione, controparte);
    if (!aperta) return false;
    // The window closes its history as it closes: the price of the history's
    // current row is taken then.
    prezzo = 0;
    trovato = false;
    // The form's own hook is kept and called after the price is read, so its closing work still
    // takes place.
    auto primaDiChiudere = f->QueryStorico.beforeClose;
    f->QueryStorico.beforeClose = [&prezzo, &trovato, primaDiChiudere](plat::Dataset& d) {
        trovato = !d.isEmpty();
        if (trovato) prezzo = d.fieldByName(QStringLiteral("PREZZO")).asFloat();
        if (primaDiChiudere) primaDiChiudere(d);
    };
    const int esito = f->showModal();
    // A history still open after the window closed is read directly, since its closing hook may
    // not have run.
    if (f->QueryStorico.active()) {
        trovato = !f->QueryStorico.isEmpty();
        if (trovato) prezzo = f->QueryStorico.fieldByName(QStringLiteral("PREZZO")).asFloat();
    }
    f->QueryStorico.beforeClose = primaDiChiudere;
    return esito == plat::mrOk;
}

// ---------------------------------------------------------------- linked articles

double ChiediQuantitaCollegato(QWidget* genitore, bool intera)
{
    // Asks until the answer is a number; cancelling returns -1, which AgganciaArticoloColl takes
    // as no link. The whole-number mode starts again from 1 after a bad answer, the other keeps
    // the typed text for correction.
    QString valore = QStringLiteral("1");
    while (true) {
        if (!InputQuery(QStringLiteral("ATTENZIONE: ARTICOLO COLLEGATO"), QStringLiteral("inserire la quantità"), valore,
                        genitore))
            return -1;
        QString t = valore.trimmed();
        if (intera) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            if (ok) return double(n);
            plat::messageDlg(QStringLiteral("Si prega di inserire un valore numerico valido per la quantità"),
                             plat::MsgType::Warning, plat::mbOK, 0, genitore);
            // Asked again from the start.
            valore = QStringLiteral("1");
            continue;
        }
        if (t.isEmpty()) {
            plat::messageDlg(QStringLiteral("Inserire una quantità"), plat::MsgType::Warning, plat::mbOK, 0, genitore);
            continue;
        }
        const int punto = int(t.indexOf(QLatin1Char('.')));
        // A typed "2.5" is read as "2,5".
        if (punto >= 0) t[punto] = QLatin1Char(',');
        double q = 0;
        if (plat::strToFloat(t, q)) return q;
        plat::messageDlg(QStringLiteral("Si prega di inserire un valore numerico valido per la quantità"),
                         plat::MsgType::Warning, plat::mbOK, 0, genitore);
    }
}

// Adds the row of the article linked to the one on the current row. The link is read first and the
// quantity asked if missing; only then is the parent's quantity written and posted, the new row
// added and filled, and the table returned to the parent. False means no row was added, because
// there is no link, the quantity was refused or the nesting limit was reached.
bool AgganciaArticoloColl(const TScritturaRighe& s, const QString& codice, const QString& estensione, double quantita,
                          const TArticoloCollegato& a)
{
    // A linked article that links its parent again would never end.
    static int inCorso = 0;
    // The counter is static, so calls nested inside the Compila or exit steps see it. With two
    // levels the outer call finds 0 and the nested one 1, and both go on; a third finds 2 and is
    // refused. A limit below 1 still allows one level.
    if (inCorso >= std::max(1, a.Livelli) || codice.trimmed().isEmpty()) return false;
    plat::Transaction& tr = *s.Righe->Transazione();
    tr.startIfNeeded();
    QString collegato, estCollegato, udm2;
    double coefficiente = 0;
    // The article already decoded for this row spares a query when it matches.
    if (const TArticolo* letto = legameLetto(s, codice, estensione)) {
        if (letto->CodiceCollegato.trimmed().isEmpty()) return false;
        collegato = letto->CodiceCollegato.trimmed();
        estCollegato = letto->EstensioneCollegato.trimmed();
        udm2 = letto->Udm2.trimmed();
        coefficiente = letto->CoeffUdm2;
    } else {
        // Prepared once for all the rows.
        const std::shared_ptr<plat::Statement> legame = s.Righe->IstruzionePreparata(QStringLiteral("ArticoloCollegato"));
        plat::Statement& st = *legame;
        articolo(st, QStringLiteral("CODICEARTCOLL, ESTCODICEARTCOLL, UDM2, COEFFUDM2"), codice, estensione);
        st.execQuery();
        if (st.eof() || st.field(0).asString().trimmed().isEmpty()) {
            st.close();
            return false;
        }
        collegato = st.field(0).asString().trimmed();
        estCollegato = st.field(1).asString().trimmed();
        udm2 = st.field(2).asString().trimmed();
        coefficiente = st.field(3).isNull() ? 0 : st.field(3).asFloat();
        // Values are copied out and the shared statement closed before the row steps, which may
        // come back here and use it again.
        st.close();
    }
    QString note;
    if (a.NoteCollegato) {
        const std::shared_ptr<plat::Statement> n = s.Righe->IstruzionePreparata(QStringLiteral("NoteArticoloCollegato"));
        articolo(*n, QStringLiteral("NOTE"), collegato, estCollegato);
        n->execQuery();
        if (!n->eof()) note = n->field(0).asString();
        n->close();
    }
    // A quantity that is practically zero is asked for; without a callback, or when it is
    // cancelled, nothing has been written yet.
    if (std::abs(quantita) < 0.001) {
        quantita = a.ChiediQuantita ? a.ChiediQuantita() : -1;
        if (quantita == -1) return false;
    }
    ++inCorso;
    struct Fine {
        // The level is given back however the function is left, also by an exception.
        ~Fine() { --inCorso; }
    } fine;
    plat::MemTable& t = s.Righe->TableTesto;
    inModifica(t);
    scrivi(t, colonnaQuantita(s), quantita);
    t.post();
    // The parent's position is noted before rows are added. The new row goes below it, so the
    // number still points to the parent at the end.
    const int genitore = t.recNo();
    if (a.UscitaQuantita) a.UscitaQuantita();
    // The quantity's exit step may reopen the parent row, which must be posted before another is
    // added.
    if (t.isEditing()) t.post();
    if (a.SubitoDopo) {
        rigaDopo(s, false);
    } else {
        s.NuovaRiga();
        inModifica(t);
    }
    {
        const QSignalBlocker distacco(s.Codice);
        scrivi(t, "CODICEARTICOLO", collegato);
        scrivi(t, "ESTENSIONECODICE", testoONull(estCollegato));
        if (note.contains(tagarticolo::TagQUdm2Madre)) {
            // When the linked article's notes carry this tag, its quantity is the parent's
            // converted by the second unit's coefficient and rounded to two decimals: 3 pieces at
            // 0,125 give 0,375, stored as 0,38. Without the tag, or when notes are not read, the
            // parent's quantity is copied.
            scrivi(t, colonnaQuantita(s), std::round(quantita * coefficiente * 100.0) / 100.0);
            scrivi(t, "UDM", testoONull(udm2));
        } else {
            scrivi(t, colonnaQuantita(s), quantita);
        }
    }
    const QString noteRiga =
        a.NoteCollegato ? tagarticolo::ElaboraNoteRiporto(note, a.SoloDescrAgg, QString(), 0, 0) : QString();
    // Called after the signal blocker has ended and with the row still open, so the editor can
    // complete the linked row before it is posted.
    if (a.Compila) a.Compila(collegato, estCollegato, noteRiga);
    if (t.isEditing()) t.post();
    t.moveTo(genitore);
    return true;
}

} // namespace warf
