/*
 * Works on the order rows as a whole: checks and replaces prices, splits quantities into unit
 * rows, duplicates rows, appends picked ones and lists the articles. The tools first close the row
 * being edited through chiudiRigaInCorso or posta, then walk the in-memory table or open new rows
 * through the frame. A before-scroll hook completes and posts a changed row when the cursor leaves
 * it. The shared flag scrivendo_ keeps that hook out while a tool moves the cursor itself, and
 * scoped guards put the flag, the cursor and the grid's updates back on every exit, exceptions
 * included.
 */
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"

#include <QVariant>
#include <cmath>
#include <vector>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/NumerataRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kNessunaRiga = QStringLiteral("Nessuna riga presente");

// Raised for the time of a write of the tools: the before-scroll hook
// leaves the rows alone meanwhile.
struct InScrittura {
    // The earlier value is kept and not assumed false, so a nested guard ending inside an outer
    // one leaves the flag raised.
    explicit InScrittura(bool& b) : b_(b), prima_(b) { b_ = true; }
    ~InScrittura() { b_ = prima_; }
    bool& b_;
    bool prima_;
};

// The grid's updates suspended while the rows are walked; back on the row
// it stood on at the end.
struct SenzaAggiornamenti {
    // `sospendi` false keeps the row's fields following the walk, for the
    // steps that read the row through them (the current price).
    explicit SenzaAggiornamenti(plat::MemTable& t, bool torna = true, bool sospendi = true)
        : t_(t), riga_(torna ? t.recNo() : -1), sospeso_(sospendi)
    {
        if (sospeso_) t_.disableControls();
    }
    ~SenzaAggiornamenti()
    {
        // The cursor goes back before the controls are enabled, so the grid wakes up on the final
        // row. The row count is checked because rows may have gone during the walk, and nothing
        // may escape a destructor.
        try {
            if (riga_ >= 0 && riga_ < t_.recordCount()) t_.moveTo(riga_);
        } catch (...) {
            // The row stays where the walk ended.
        }
        if (sospeso_) t_.enableControls();
    }
    plat::MemTable& t_;
    int riga_;
    bool sospeso_;
};

// Text that does not parse counts as 0, so the callers treat an empty or unreadable price or
// quantity as none.
double numero(const QString& s)
{
    double v = 0;
    return plat::strToFloat(s, v) ? v : 0;
}

} // namespace

// For example, "12" against 13 is irregular, while "12" against 0 or against 12.00000005 is not.
bool PrezzoIrregolare(const QString& prezzo, double prezzoAttuale)
{
    if (prezzo.trimmed().isEmpty()) return false;
    const double p = numero(prezzo);
    // No current price (no band for the customer) is nothing to give the
    // row: its price stays.
    return p > 0 && prezzoAttuale > 0 && std::fabs(p - prezzoAttuale) > 0.0000001;
}

TStrumentiRigheOrdC::TStrumentiRigheOrdC(TFrameOrdCTestoEdit& frame, TStatoEditor& stato) : f_(frame), stato_(stato) {}

// The hook captures this object, so it must be taken off the rows before the object goes.
TStrumentiRigheOrdC::~TStrumentiRigheOrdC()
{
    if (f_.Testo()) f_.Righe().beforeScroll = nullptr;
}

void TStrumentiRigheOrdC::Installa()
{
    if (!f_.Testo()) return;
    f_.Righe().beforeScroll = [this](plat::Dataset& d) {
        // Both tests are needed: walks with suspended controls are caught by the second, while the
        // price check walks with live controls and is caught only by the flag.
        if (scrivendo_ || d.controlsDisabled()) return;
        plat::runGuarded([this] { PrimaDiScorrere(); }, &f_);
    };
}

// A missing column, a null and a blank text all come back as the empty string, so callers need no
// separate test.
QString TStrumentiRigheOrdC::campo(const char* colonna) const
{
    const plat::Field* c = f_.Righe().findField(QString::fromLatin1(colonna));
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

// A new row still being typed counts as a row, even when the table holds no posted one.
bool TStrumentiRigheOrdC::senzaRighe() const
{
    plat::MemTable& t = f_.Righe();
    return t.isEmpty() && t.state() != plat::Dataset::Insert;
}

void TStrumentiRigheOrdC::PrimaDiScorrere()
{
    plat::MemTable& t = f_.Righe();
    // Outside the rows page, with nothing changed, or while rows are being loaded or deleted, the
    // row must be left untouched.
    if (t.property(kTagPulsanteRiga).toInt() != 1 || !stato_.RigheModificate || t.isEmpty() ||
        stato_.CaricamentoRighe || stato_.EliminazioneRigaInCorso)
        return;
    const InScrittura s(scrivendo_);
    f_.CalcolaImportoRiga();
    if (campo("CODIVA").isEmpty() && numero(campo("PREZZOUNITARIO")) > 0 && f_.ArticoloRiga())
        f_.ArticoloRiga()->VerificaAssegnaCodIva();
    // A row not in edit has nothing to post, and its VAT code is not considered as the first one
    // either.
    if (!t.isEditing()) return;
    t.post();
    // Read only now because the check above may just have assigned it. PrimoCodIva 0 means none
    // yet, so the first non-zero code stays and later rows do not replace it.
    const QString iva = campo("CODIVA");
    if (f_.PrimoCodIva == 0 && !iva.isEmpty()) f_.PrimoCodIva = iva.toInt();
}

void TStrumentiRigheOrdC::chiudiRigaInCorso()
{
    plat::MemTable& t = f_.Righe();
    // The quantity is not looked at: a new row holding only a quantity is still dropped.
    if (t.state() == plat::Dataset::Insert && campo("CODICEARTICOLO").isEmpty() && campo("DESCRIZIONE").isEmpty() &&
        numero(campo("PREZZOUNITARIO")) == 0) {
        t.cancel();
        return;
    }
    posta();
}

void TStrumentiRigheOrdC::posta()
{
    // The hook's work comes first so that the amount and VAT code are in the row when it is
    // posted. It returns early in several cases, for instance when no change is flagged, hence the
    // second post below.
    PrimaDiScorrere();
    plat::MemTable& t = f_.Righe();
    if (t.isEditing()) t.post();
}

// ---------------------------------------------------------------- prices

double TStrumentiRigheOrdC::prezzoAttuale() { return PrezzoAttuale ? PrezzoAttuale() : f_.OttieniPrezzoRiga(); }

// Runs in two passes: the first only counts, so the user can refuse before any price is replaced,
// and the second asks each current price again, since the first keeps none.
void TStrumentiRigheOrdC::VerificaPrezzi()
{
    plat::MemTable& t = f_.Righe();
    chiudiRigaInCorso();
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo"));
        return;
    }
    // Declared before the walk guard and so destroyed after it: the cursor's return to its row
    // also happens with the hook kept out.
    const InScrittura s(scrivendo_);
    // The current price is asked through the row's fields: they follow.
    SenzaAggiornamenti sa(t, true, false);
    // The current price of a row comes from the row's fields: asking it
    // never changes a priced row but for its amount, posted at once.
    auto irregolare = [&]() {
        if (campo("CODICEARTICOLO").isEmpty()) return false;
        // The price is taken before asking the current one, which may put the row in edit; posting
        // it right after lets the walk move on from a closed row.
        const QString prezzo = campo("PREZZOUNITARIO");
        if (prezzo.isEmpty() || numero(prezzo) <= 0) return false;
        const double attuale = prezzoAttuale();
        if (t.isEditing()) t.post();
        return PrezzoIrregolare(prezzo, attuale);
    };
    int irregolari = 0;
    for (t.first(); !t.eof(); t.next())
        if (irregolare()) ++irregolari;
    if (irregolari == 0) {
        Informazione(QStringLiteral("Tutti i prezzi sono regolari"));
        return;
    }
    if (!Conferma(QStringLiteral("Sono state trovate ") + QString::number(irregolari) +
                  QStringLiteral(" irregolarità nei prezzi, procedo alla riassegnazione?"),
                  TPredefinito::No))
        return;
    for (t.first(); !t.eof(); t.next()) {
        if (campo("CODICEARTICOLO").isEmpty()) continue;
        const QString prezzo = campo("PREZZOUNITARIO");
        if (prezzo.isEmpty() || numero(prezzo) <= 0) continue;
        const double attuale = prezzoAttuale();
        if (!PrezzoIrregolare(prezzo, attuale)) {
            if (t.isEditing()) t.post();
            continue;
        }
        // Asking the price may already have opened the row for editing. The amount is recalculated
        // after the new price is set and before the post, so both are stored together.
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(attuale);
        f_.CalcolaImportoRiga();
        if (t.isEditing()) t.post();
    }
    stato_.RigheModificate = true;
}

// ---------------------------------------------------------------- split

bool TStrumentiRigheOrdC::DividiInRigheUnitarie(const std::function<void()>& memorizza)
{
    // Copies every row to memory, empties the table and rebuilds it from the copy. A row of
    // quantity 3.7 becomes three rows of quantity 1; an article row of quantity 0.5 disappears.
    plat::MemTable& t = f_.Righe();
    chiudiRigaInCorso();
    if (t.isEmpty()) {
        Informazione(kNessunaRiga);
        return false;
    }
    if (!Conferma(QStringLiteral("Divido gli articoli in righe con quantità 1?"))) return false;
    TTestoOrdC& testo = *f_.Testo();
    TDataModuleLert* dm = f_.ModuloDocumenti;
    const int decimali = dm && dm->ModuloMagazzino ? dm->ModuloMagazzino->Decimali : testo.Decimali.Decimali;

    // The rows as they are, every value of every column.
    const int colonne = t.fieldCount();
    std::vector<std::vector<QVariant>> copia;
    {
        // No row to return to is kept, because the rows are about to be replaced.
        SenzaAggiornamenti sa(t, false);
        for (t.first(); !t.eof(); t.next()) {
            std::vector<QVariant> r(static_cast<size_t>(colonne));
            for (int i = 0; i < colonne; ++i) r[size_t(i)] = t.field(i)->value();
            copia.push_back(std::move(r));
        }
    }
    const int iNumero = t.fieldIndex(QStringLiteral("NRIGA")), iCodice = t.fieldIndex(QStringLiteral("CODICEARTICOLO")),
              iQuantita = t.fieldIndex(QStringLiteral("QUANTITAINCIFRE")),
              iPrezzo = t.fieldIndex(QStringLiteral("PREZZOUNITARIO")), iImporto = t.fieldIndex(QStringLiteral("IMPORTO"));
    const int iSconti[3] = {t.fieldIndex(QStringLiteral("SCONTO")), t.fieldIndex(QStringLiteral("SCONTO2")),
                            t.fieldIndex(QStringLiteral("SCONTO3"))};
    // An absent column or a null value counts as 0, so missing discounts simply do not reduce the
    // amount.
    auto valore = [](const std::vector<QVariant>& r, int i) -> long double {
        if (i < 0 || r[size_t(i)].isNull()) return 0;
        return r[size_t(i)].toDouble();
    };

    const InScrittura s(scrivendo_);
    // Raised together so that the before-scroll work stays out of the rebuild; the earlier values
    // are put back on both the normal and the failing path.
    const bool caricamento = stato_.CaricamentoRighe, eliminazione = stato_.EliminazioneRigaInCorso;
    stato_.CaricamentoRighe = stato_.EliminazioneRigaInCorso = true;
    std::vector<bool> solaLettura(static_cast<size_t>(colonne));
    for (int i = 0; i < colonne; ++i) {
        // Copying a row writes every column, read-only ones included, so the locks are lifted and
        // each column's own setting is remembered.
        solaLettura[size_t(i)] = t.field(i)->readOnly;
        t.field(i)->readOnly = false;
    }
    double totale = 0;
    try {
        SenzaAggiornamenti sa(t, false);
        testo.Righe().Svuota();
        int n = 1;
        auto aggiungi = [&](const std::vector<QVariant>& r, bool unitaria, long double importo) {
            t.append();
            for (int i = 0; i < colonne; ++i) t.field(i)->setValue(r[size_t(i)]);
            t.field(iNumero)->setValue(n++);
            if (unitaria) {
                t.field(iQuantita)->setValue(1);
                if (iImporto >= 0) t.field(iImporto)->setValue(double(importo));
            }
            t.post();
            // The total is read back from the posted row, so text rows that carry an amount count
            // too.
            if (iImporto >= 0 && !t.field(iImporto)->isNull()) totale += t.field(iImporto)->asFloat();
        };
        for (const auto& r : copia) {
            const bool articolo = iCodice >= 0 && !r[size_t(iCodice)].toString().trimmed().isEmpty();
            if (!articolo) {
                aggiungi(r, false, 0);
                continue;
            }
            const long double q = std::trunc(valore(r, iQuantita));
            if (q <= 0) continue;
            // The amount of one unit is worked out once and shared by all the unit rows. Rounding
            // is therefore per unit: without the documents module, 3 pieces at 0.333 with two
            // decimals give 3 × 0.33 = 0.99.
            const long double importo =
                dm ? Arrotonda(decimali, dm->ImportoRigaOrdC(valore(r, iPrezzo), 1, valore(r, iSconti[0]),
                                                            valore(r, iSconti[1]), valore(r, iSconti[2])))
                   : Arrotonda(decimali, valore(r, iPrezzo));
            for (long double k = 0; k < q; k += 1) aggiungi(r, true, importo);
        }
    } catch (...) {
        for (int i = 0; i < colonne; ++i) t.field(i)->readOnly = solaLettura[size_t(i)];
        stato_.CaricamentoRighe = caricamento;
        stato_.EliminazioneRigaInCorso = eliminazione;
        throw;
    }
    for (int i = 0; i < colonne; ++i) t.field(i)->readOnly = solaLettura[size_t(i)];
    // The row number ends up locked whatever its setting was before.
    if (iNumero >= 0) t.field(iNumero)->readOnly = true;
    t.first();
    stato_.CaricamentoRighe = caricamento;
    stato_.EliminazioneRigaInCorso = eliminazione;
    stato_.RigheModificate = true;
    testo.TotaleImponibile = Arrotonda(decimali, totale);
    f_.LabelTotImp->setText(TestoTotaleRighe(testo.TotaleImponibile));
    // Refusing to store still answers true, as the rows are already split in memory. The writing
    // flag is still raised while the store runs.
    if (Conferma(QStringLiteral("Operazione completata. Memorizzare per salvare le modifiche.\rMemorizzare adesso?")) &&
        memorizza)
        memorizza();
    return true;
}

// ---------------------------------------------------------------- duplicate

void TStrumentiRigheOrdC::DuplicaRiga()
{
    plat::MemTable& t = f_.Righe();
    if (senzaRighe()) {
        Avviso(kNessunaRiga);
        return;
    }
    // Posted before copying, so the copy includes the amount and VAT code just completed.
    posta();
    // Every column as text, then a new row takes all of them but its
    // number and quantity.
    std::vector<std::pair<int, QString>> testi;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const QString nome = t.field(i)->fieldName().toUpper();
        if (nome == QLatin1String("NRIGA") || nome == QLatin1String("QUANTITAINCIFRE")) continue;
        testi.emplace_back(i, t.field(i)->isNull() ? QString() : t.field(i)->asString());
    }
    // The values must be collected before this call, which leaves the cursor on another row.
    f_.NuovaRiga();
    if (!t.isEditing()) return;
    for (const auto& [i, v] : testi) {
        plat::Field* c = t.field(i);
        if (c->readOnly) continue;
        // Nulls were collected as empty text, so an empty value clears the field instead of
        // storing an empty string.
        if (v.isEmpty())
            c->clear();
        else
            c->setAsString(v);
    }
    posta();
}

// ---------------------------------------------------------------- next size

void TStrumentiRigheOrdC::NumerataSuccessiva()
{
    QString codice, prossima;
    if (!NumerataSuccessivaDellaRiga(f_.Righe(), f_.Testo()->Righe(), codice, prossima)) return;
    posta();
    // Quantity 0 tells AggiungiRighe to leave the quantity alone; the focus then goes to its box
    // for the user to type it.
    AggiungiRighe({TRigaScelta{codice, prossima, 0}}, true);
}

// ---------------------------------------------------------------- picked rows

void TStrumentiRigheOrdC::AggiungiRighe(const QList<TRigaScelta>& righe, bool focusQuantita)
{
    plat::MemTable& t = f_.Righe();
    for (const TRigaScelta& r : righe) {
        if (t.isEditing()) posta();
        f_.NuovaRiga();
        // Without an open new row the remaining picks are abandoned, since the writes below would
        // land on an existing row.
        if (!t.isEditing()) return;
        // The fields as the user would type them: the article is linked from
        // the code and extension boxes.
        f_.EditCodiceArticolo->setText(r.Codice);
        f_.EditEstCod->setText(r.Estensione);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(r.Codice);
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(r.Estensione.isEmpty() ? QVariant() : QVariant(r.Estensione));
        if (r.Quantita != 0) t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(r.Quantita);
        f_.AgganciaArticolo();
        // Set again after the linking, so that the picked quantity stands whatever the linking put
        // there, and before the amount is calculated from it.
        if (r.Quantita != 0 && t.isEditing()) t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(r.Quantita);
        f_.CalcolaImportoRiga();
        posta();
    }
    if (focusQuantita) f_.EditQuantita->setFocus();
}

QList<TRigaScelta> TStrumentiRigheOrdC::RigheConArticolo()
{
    plat::MemTable& t = f_.Righe();
    QList<TRigaScelta> r;
    chiudiRigaInCorso();
    if (t.isEmpty()) return r;
    const InScrittura s(scrivendo_);
    SenzaAggiornamenti sa(t);
    for (t.first(); !t.eof(); t.next()) {
        const QString codice = campo("CODICEARTICOLO");
        // Only whole pieces count: 2.7 is listed as 2 and 0.5 is left out.
        const double q = std::trunc(numero(campo("QUANTITAINCIFRE")));
        if (!codice.isEmpty() && q > 0) r.append({codice, campo("ESTENSIONECODICE"), q});
    }
    return r;
}

} // namespace warf
