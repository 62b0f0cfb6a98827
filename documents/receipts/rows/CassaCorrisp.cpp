/*
 * Turns barcode scans and the three amount buttons into edits of the receipt rows table. Enter in
 * the input leads to leggiCodice, which finds the article by its CODICE2 and then either raises
 * the quantity of the row that already holds it or goes to AgganciaNuovaRigaCorrisp, which the
 * file import uses as well. The buttons first go through the shared refusals, then ask for a
 * number through chiedi, and at last write the current row or add a discount row. Edits of an
 * existing row and the discount row end in ricalcolaEPosta, so that the amount is computed before
 * the row is posted.
 */
#include "documents/receipts/rows/CassaCorrisp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/rows/BarcodeRighe.h"
#include "documents/receipts/fiscale/FileScontrino.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/rows/RicercheRigheCorrisp.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const QString kCodice = QStringLiteral("CODICEARTICOLO");
const QString kEstensione = QStringLiteral("ESTENSIONECODICE");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");
const QString kQuantita = QStringLiteral("QUANTITAINCIFRE");
const QString kPrezzo = QStringLiteral("PREZZOUNITARIO");
const QString kImporto = QStringLiteral("IMPORTO");
const QString kCodIva = QStringLiteral("CODIVA");

// A missing column and a null value both read as an empty text, so callers need no test of their
// own.
QString testoCampo(plat::MemTable& t, const QString& colonna)
{
    const plat::Field* f = t.findField(colonna);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Missing or null reads as 0, which lets a scan on a row without a quantity bring it to 1.
double numeroCampo(plat::MemTable& t, const QString& colonna)
{
    const plat::Field* f = t.findField(colonna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// An empty extension goes to the table as an invalid QVariant rather than as an empty text.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

} // namespace

bool NumeroCassa(const QString& testo, double& valore)
{
    QString t = testo.trimmed();
    // Only the first point is replaced, and in a copy: the cashier's own text is left as typed, to
    // be shown again if it is refused.
    const int punto = int(t.indexOf(QLatin1Char('.')));
    if (punto >= 0) t[punto] = QLatin1Char(',');
    return NumeroFileRighe(t, valore);
}

double ArrotondaMetaPari(double valore, int decimali)
{
    // The value is scaled so that the decimals to keep become the integer part: 0,125 to 2
    // decimals is 12,5, whose lower neighbour 12 is even, giving 0,12; 0,135 is 13,5 with 13 odd,
    // giving 0,14.
    const long double scala = std::pow(10.0L, decimali);
    const long double x = static_cast<long double>(valore) * scala;
    // floor, unlike a truncation, keeps the fraction between 0 and 1 for negative values too,
    // which discounts produce: -12,5 splits into -13 and 0,5, and the odd -13 moves up to -12.
    const long double sotto = std::floor(x);
    const long double scarto = x - sotto;
    // A binary value a hair from the half (2,675 is 2,67499...) counts as
    // the half the cashier typed.
    constexpr long double tolleranza = 1e-9L;
    long double intero;
    if (std::fabs(scarto - 0.5L) < tolleranza)
        intero = std::fmod(sotto, 2.0L) == 0 ? sotto : sotto + 1;
    else
        intero = std::floor(x + 0.5L);
    return static_cast<double>(intero / scala);
}

double PrezzoScontoIncondizionato(double totale, double aliquota, double importo, int decimali)
{
    // A wanted total of 100 at 22% on an amount of 90 is 100 / 1,22 - 90 = -8,0327..., so -8,03
    // with 2 decimals. The result is positive when the wanted total is above the present one.
    const double fattore = 1.0 + aliquota / 100.0;
    return ArrotondaMetaPari(totale / fattore - importo, decimali);
}

QString DescrizioneScontoIncondizionato() { return QStringLiteral("SCONTO INCONDIZIONATO"); }

QString TestoCodiceNonInAnagraficaCassa(const QString& barcode)
{
    return QStringLiteral("Codice \"") + barcode + QStringLiteral("\" non corrispondente a nessun CODICE2 in anagrafica");
}

QString TestoKitNonGestitoCassa()
{
    return QStringLiteral("Attenzione: l'articolo scansionato ha una distinta. Impossibile procedere");
}

bool AgganciaNuovaRigaCorrisp(TFrameCorrispTestoEdit& f, const QString& codice, const QString& estensione,
                              double quantita, bool kit, TDopoAggancio dopo)
{
    // The table and the edit fields are both filled before the hook, because AgganciaArticolo
    // takes code and extension from the edits while the row itself lives in the table. The state
    // is tested again after the calls that may close the row.
    plat::MemTable& t = f.Righe();
    f.NuovaRiga();
    // NuovaRiga returns nothing, so the Insert state is the sign that a row was really opened;
    // without it the values below would land on another row.
    if (t.state() != plat::Dataset::Insert) return false;
    t.fieldByName(kEstensione).setValue(testoONull(estensione));
    t.fieldByName(kCodice).setValue(codice);
    t.fieldByName(kQuantita).setValue(quantita);
    // The hook reads the code as the fields show it.
    {
        // A change of the code edit normally runs EditCodiceArticoloChange. The signals are held
        // back while the two texts are set, and the block ends before the freeze is decided below.
        const QSignalBlocker distacco(f.EditCodiceArticolo), distaccoEst(f.EditEstCod);
        f.EditCodiceArticolo->setText(codice);
        f.EditEstCod->setText(estensione);
    }
    // Makes up for the blocked signals: the new row starts with its code not freed and has its
    // freeze decided.
    f.EditNRigaChange();
    if (!f.AgganciaArticolo()) {
        // A refused article must not leave a half-filled row behind. A row already closed has
        // nothing to cancel.
        if (t.isEditing()) t.cancel();
        return false;
    }
    // The search object exists only after the frame's Inizializza, hence the test of the pointer.
    if (kit && f.Ricerche()) f.Ricerche()->CercaDistinta();
    if (t.isEditing()) {
        // The amount is computed even when the row is left in insertion, so whoever posts it later
        // finds it complete.
        f.CalcolaImportoRiga();
        if (t.isEditing() && dopo == TDopoAggancio::Posta) t.post();
    }
    return true;
}

// ---------------------------------------------------------------- the panel

TCassaCorrisp::TCassaCorrisp(TFrameCorrispTestoEdit& righe, TFrameCorrispTestoButton& barra,
                             std::function<bool()> solaLettura, QObject* parent)
    : TAiutante(*parent), f_(righe), b_(barra), solaLettura_(std::move(solaLettura))
{
    setObjectName(QStringLiteral("CassaCorrisp"));
    QWidget* w = &f_;
    const std::pair<QPushButton*, void (TCassaCorrisp::*)()> comandi[] = {
        {b_.ButtonBarcode, &TCassaCorrisp::ButtonBarcodeClick},
        {b_.ButtonBarcodeQuantita, &TCassaCorrisp::ButtonBarcodeQuantitaClick},
        {b_.ButtonBarcodeSconto, &TCassaCorrisp::ButtonBarcodeScontoClick},
        {b_.ButtonBarcodeImporto, &TCassaCorrisp::ButtonBarcodeImportoClick},
    };
    // The member pointer is captured as c = c because a structured binding cannot be captured
    // directly by a C++17 lambda.
    for (const auto& [p, c] : comandi)
        connect(p, &QPushButton::clicked, this, plat::guarded([this, c = c] { (this->*c)(); }, w));
    connect(b_.EditBarcode, &QLineEdit::returnPressed, this, plat::guarded([this] { EditBarcodeInvio(); }, w));
}

QList<QObject*> TCassaCorrisp::Comandi() const
{
    return {b_.ButtonBarcode, b_.ButtonBarcodeQuantita, b_.ButtonBarcodeSconto, b_.ButtonBarcodeImporto};
}

void TCassaCorrisp::pronto()
{
    b_.EditBarcode->clear();
    // The panel may have been hidden in the meantime, and a hidden input should not be given the
    // focus.
    if (b_.EditBarcode->isVisible()) b_.EditBarcode->setFocus();
}

void TCassaCorrisp::ButtonBarcodeClick()
{
    // isHidden looks at the panel's own state. isVisible would also be false when just a parent is
    // hidden, and the button would then show instead of hide.
    if (!b_.PanelBarcode->isHidden()) {
        b_.PanelBarcode->hide();
        return;
    }
    b_.EditBarcode->clear();
    b_.PanelBarcode->show();
    b_.EditBarcode->setFocus();
}

bool TCassaCorrisp::rifiutaSolaLettura()
{
    // Goes first in every command, because the later steps dereference f_.Testo(). The callback is
    // tested before the call, since calling an empty std::function throws. True means refused,
    // with the user already told.
    if (!f_.Testo() || f_.SolaLettura || (solaLettura_ && solaLettura_())) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return true;
    }
    return false;
}

bool TCassaCorrisp::senzaRighe()
{
    plat::MemTable& t = f_.Righe();
    if (!t.isEmpty() || t.state() == plat::Dataset::Insert) return false;
    Avviso(QStringLiteral("Nessuna riga selezionata"));
    return true;
}

bool TCassaCorrisp::testataKitCorrente()
{
    // A kit head is recognised by the description of the current row, so the table must already
    // stand on the row in question.
    if (!TestataKitScontrino(testoCampo(f_.Righe(), kDescrizione))) return false;
    Avviso(TestoKitNonGestitoCassa());
    return true;
}

void TCassaCorrisp::ricalcolaEPosta()
{
    plat::MemTable& t = f_.Righe();
    // Does nothing on a row that is not open: callers call edit() or open a new row first. The
    // second test covers a calculation that closes the row itself.
    if (!t.isEditing()) return;
    f_.CalcolaImportoRiga();
    if (t.isEditing()) t.post();
}

// ---------------------------------------------------------------- a read code

void TCassaCorrisp::EditBarcodeInvio()
{
    const QString barcode = b_.EditBarcode->text();
    // Returns before the guard below exists, so an empty Enter neither clears the input nor moves
    // the focus.
    if (barcode.isEmpty()) return;
    // The input is ready for the next scan whatever the code did.
    struct Pronto {
        // The destructor does the work, so the input is made ready on every return of leggiCodice
        // and also when an exception leaves it.
        TCassaCorrisp* c;
        ~Pronto() { c->pronto(); }
    } pronto{this};
    leggiCodice(barcode);
}

bool TCassaCorrisp::articoloDaCodice2(const QString& barcode, QString& codice, QString& estensione)
{
    plat::Transaction& tr = *f_.Testo()->Righe().Transazione();
    // The search runs in the rows' own transaction, started if needed and left open here.
    tr.startIfNeeded();
    plat::Statement st(f_.Testo()->Righe().Database(), &tr);
    // When several articles share the code, the lowest ID wins. A null STATUS counts as 0 and is
    // accepted. The "+ 0" keeps Firebird from walking the ID index for the order, leaving the
    // CODICE2 condition to drive the search.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT FIRST 1 CODICE, ESTENSIONE FROM ANAMAG WHERE CODICE2 = :CODICE2 "
                                     "AND COALESCE(STATUS, 0) <> 1 ORDER BY ID + 0"),
                      {{QStringLiteral("CODICE2"), barcode}});
    st.execQuery();
    const bool trovato = !st.eof();
    if (trovato) {
        // The values are copied out before the statement is closed; when nothing is found both
        // outputs stay as they were.
        codice = st.field(0).asString().trimmed();
        estensione = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
    }
    st.close();
    return trovato;
}

void TCassaCorrisp::leggiCodice(const QString& barcode)
{
    if (rifiutaSolaLettura()) return;
    QString codice, estensione;
    if (!articoloDaCodice2(barcode, codice, estensione)) {
        Avviso(TestoCodiceNonInAnagraficaCassa(barcode));
        return;
    }
    plat::MemTable& t = f_.Righe();
    // The empty row left for the next entry is not a row of the receipt.
    ChiudiRigaInCorso(t);
    // A negative position means that no row carries this code with this extension.
    const int riga = RigaDelCodice(t, TCodiceScansionato{codice, estensione}, kCodice, kEstensione);
    if (riga >= 0) {
        t.moveTo(riga);
        // Must follow moveTo, as the test reads the current row.
        if (testataKitCorrente()) return;
        if (!t.isEditing()) t.edit();
        // The fraction is dropped before the piece is added: 2,7 becomes 3, and a null quantity
        // becomes 1.
        t.fieldByName(kQuantita).setValue(std::trunc(numeroCampo(t, kQuantita)) + 1);
        ricalcolaEPosta();
        return;
    }
    AgganciaNuovaRigaCorrisp(f_, codice, estensione, 1, true);
}

// ---------------------------------------------------------------- the amount buttons

bool TCassaCorrisp::chiedi(const QString& titolo, const QString& prompt, const QString& vuoto,
                           const QString& nonValido, QString& testo, double& valore)
{
    for (;;) {
        // testo goes in and out: after a warning the prompt opens again with the refused answer.
        // valore counts only when the result is true.
        if (!InputQuery(titolo, prompt, testo, &f_)) return false;
        if (testo.trimmed().isEmpty()) {
            Avviso(vuoto);
            continue;
        }
        if (NumeroCassa(testo, valore)) return true;
        Avviso(nonValido);
    }
}

void TCassaCorrisp::modificaColonna(const char* colonna, const QString& titolo, const QString& prompt,
                                    const QString& vuoto, const QString& nonValido)
{
    // The order matters: the first refusal that applies stops the chain, so the user sees one
    // warning.
    if (rifiutaSolaLettura() || senzaRighe() || testataKitCorrente()) return;
    plat::MemTable& t = f_.Righe();
    const QString nome = QString::fromLatin1(colonna);
    const plat::Field& campo = t.fieldByName(nome);
    QString testo = campo.isNull() ? QString() : plat::floatToStr(campo.asFloat());
    double valore = 0;
    if (!chiedi(titolo, prompt, vuoto, nonValido, testo, valore)) return;
    // The row is opened only after a valid answer, so Cancel leaves it untouched.
    if (!t.isEditing()) t.edit();
    t.fieldByName(nome).setValue(valore);
    ricalcolaEPosta();
    if (b_.EditBarcode->isVisible()) b_.EditBarcode->setFocus();
}

void TCassaCorrisp::ButtonBarcodeQuantitaClick()
{
    modificaColonna("QUANTITAINCIFRE", QString::fromUtf8("Modifica quantità"), QString::fromUtf8("Inserire una quantità"),
                    QString::fromUtf8("Inserire la quantità"), QString::fromUtf8("Inserire una quantità numerica valida"));
}

void TCassaCorrisp::ButtonBarcodeScontoClick()
{
    modificaColonna("SCONTO", QStringLiteral("Sconto"), QStringLiteral("Inserire uno sconto"),
                    QStringLiteral("Inserire lo sconto"), QStringLiteral("Inserire uno sconto numerico valido"));
}

double TCassaCorrisp::aliquotaCodIva(const QString& codice)
{
    // A code that is not an integer, a code not in the table and a null rate all give 0, and the
    // total with VAT is then the plain amount.
    bool intero = false;
    const qlonglong chiave = codice.toLongLong(&intero);
    if (!intero) return 0;
    plat::Transaction& tr = *f_.Testo()->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(f_.Testo()->Righe().Database(), &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), chiave}});
    st.execQuery();
    const double aliquota = st.eof() || st.field(0).isNull() ? 0.0 : st.field(0).asFloat();
    st.close();
    return aliquota;
}

void TCassaCorrisp::ButtonBarcodeImportoClick()
{
    if (rifiutaSolaLettura() || senzaRighe() || testataKitCorrente()) return;
    plat::MemTable& t = f_.Righe();
    // The amount of the row as typed so far.
    if (t.isEditing()) f_.CalcolaImportoRiga();
    // Read before NuovaRiga makes another row current; the raw value is kept so that the discount
    // row gets exactly the same code, null included.
    const QVariant codIva = t.fieldByName(kCodIva).value();
    const double aliquota = aliquotaCodIva(testoCampo(t, kCodIva));
    const double importo = numeroCampo(t, kImporto);
    // Proposes the present total: an amount of 90 at 22% shows 109,8.
    QString testo = plat::floatToStr(importo * (1.0 + aliquota / 100.0));
    double totale = 0;
    if (!chiedi(QStringLiteral("Importo totale"), QStringLiteral("Inserire l'importo totale"),
                QStringLiteral("Inserire l'importo"), QStringLiteral("Inserire un importo numerico valido"), testo,
                totale))
        return;
    const double prezzo = PrezzoScontoIncondizionato(totale, aliquota, importo, f_.Testo()->Decimali.Decimali);
    f_.NuovaRiga();
    // If no row was opened, the writes below would change the row being discounted.
    if (t.state() != plat::Dataset::Insert) return;
    t.fieldByName(kDescrizione).setValue(DescrizioneScontoIncondizionato());
    // With quantity 1 the row's amount is its price: 90 and -8,03 make 81,97, which at 22% is
    // 100,00.
    t.fieldByName(kQuantita).setValue(1);
    t.fieldByName(kPrezzo).setValue(prezzo);
    t.fieldByName(kCodIva).setValue(codIva);
    ricalcolaEPosta();
    if (b_.EditBarcode->isVisible()) b_.EditBarcode->setFocus();
}

} // namespace warf
