/*
 * Turns clicks on the row editor's buttons into changes of the current row. The constructor ties
 * the buttons to their handlers; a look-up handler passes the guards it needs, lets the user
 * choose in a register, list or history, and writes the outcome into the row table through the
 * frame. An article taken from the register normally goes through aggancia, which also hooks it to
 * the row and may start the kit search, while the purchase look-up by second code writes its
 * columns itself. The rows and the read-only state belong to the frame, so they are read afresh at
 * the click.
 */
#include "documents/invoices/rows/RicercheRigheFatture.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <map>
#include <memory>

#include "articles/register/MagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Lets an empty extension or second code reach the table as null instead of as an empty string.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A column the register did not return and one that is null both give an empty text, so callers
// have just one case to test.
QString valore(const std::map<QString, QVariant>& v, const char* nome)
{
    const auto i = v.find(QString::fromLatin1(nome));
    return i == v.end() || i->second.isNull() ? QString() : i->second.toString().trimmed();
}

// An edit already in progress is carried on, so values typed in the row but not yet posted stay in
// the same edit.
void inModifica(plat::MemTable& t)
{
    if (!t.isEditing()) t.edit();
}

} // namespace

TRicercheRigheFatture::TRicercheRigheFatture(TFrameFattureTestoEdit& frame) : TAiutante(frame), f_(frame)
{
    // A null button is skipped. This helper is the context of the connection, so Qt drops the link
    // when the helper is destroyed and the captured pointer is not used after that.
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    collega(f_.ButtonCodiceArticolo, [this] { ButtonCodiceArticoloClick(); });
    collega(f_.ButtonCodiceArticoloCliFor, [this] { ButtonCodiceArticoloCliForClick(); });
    collega(f_.ButtonCodIVA, [this] { ButtonCodIVAClick(); });
    collega(f_.ButtonListino, [this] { ButtonListinoClick(); });
    collega(f_.ButtonAnaMag, [this] { ButtonAnaMagClick(); });
    collega(f_.ButtonFornAlt, [this] { ButtonFornAltClick(); });
    collega(f_.ButtonStoricoArt, [this] { ButtonStoricoArtClick(); });
    collega(f_.ButtonUDM2, [this] { ButtonUDM2Click(); });
    collega(f_.ButtonImportDaFile, [this] { f_.ButtonImportDaFileClick(); });
    collega(f_.ButtonExportFile, [this] { f_.ButtonExportFileClick(); });
    collega(f_.ButtonImportDaFileHelp, [this] { f_.ButtonImportDaFileHelpClick(); });
    // The buttons that only move the focus to their field.
    const std::pair<QPushButton*, QWidget*> fuochi[] = {
        {f_.ButtonEstCod, f_.EditEstCod},           {f_.ButtonDescrizione, f_.EditDescrizione},
        {f_.ButtonUDM, f_.EditUDM},                 {f_.ButtonQuantita, f_.EditQuantita},
        {f_.ButtonPrezzo, f_.EditPrezzo},           {f_.ButtonSconto1, f_.EditSconto1},
        {f_.ButtonSconto2, f_.EditSconto2},         {f_.ButtonSconto3, f_.EditSconto3},
        {f_.ButtonAgente, f_.ComboAgente},          {f_.ButtonProvvigione, f_.EditPercProvvigione},
        {f_.ButtonNote, f_.MemoNote}};
    // The target field is the context here, so the link goes when the field does; a pair with
    // either half null is left out.
    for (const auto& [b, w] : fuochi)
        if (b && w) connect(b, &QPushButton::clicked, w, [w] { w->setFocus(); });
}

// It also answers true without a text or a document module. A handler that has passed this test
// can therefore dereference both, which is why it stands first in the guard chains, before the
// tests that reach the rows.
bool TRicercheRigheFatture::solaLettura() const
{
    return !f_.Testo() || !f_.ModuloDoc || f_.TestoSolaLettura || f_.Testo()->RigheTrattenute;
}

bool TRicercheRigheFatture::senzaRighe() { return SenzaRighe(f_.Righe(), &f_); }

bool TRicercheRigheFatture::bloccato() { return ArticoloBloccato(f_.EditCodiceArticolo->readOnlySetting(), &f_); }

// True means the user has already been warned, so the caller simply returns.
bool TRicercheRigheFatture::senzaArticolo()
{
    if (!campo("CODICEARTICOLO").isEmpty()) return false;
    plat::messageDlg(QStringLiteral("Nessun articolo agganciato in questa riga"), plat::MsgType::Warning, plat::mbOK, 0,
                     &f_);
    return true;
}

QString TRicercheRigheFatture::campo(const char* colonna) const { return CampoRigaCorrente(f_.Righe(), colonna); }

// Without a document module the setting reads as empty, which a comparison with "1" takes as off.
QString TRicercheRigheFatture::tabX(const char* nome) const
{
    return f_.ModuloDoc ? f_.ModuloDoc->ValoreTabX(QString::fromLatin1(nome), false).trimmed() : QString();
}

void TRicercheRigheFatture::aggancia(const QString& codice, const QString& estensione)
{
    plat::MemTable& t = f_.Righe();
    {
        // The code field stays silent while the code is written, so what listens to its signals
        // does not run on top of the explicit hook-up below. The block ends before the kit search,
        // which finds the signals working again.
        const QSignalBlocker distacco(f_.EditCodiceArticolo);
        inModifica(t);
        f_.EditCodiceArticolo->setFocus();
        // The extension goes in before the code, so the row already holds the matching extension
        // at the moment its code changes.
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(estensione));
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        f_.AgganciaArticoloScritto(codice, estensione);
    }
    // Both the sequence and its callback may be absent; the article is then hooked without a kit
    // search.
    if (TSequenzaInvio* q = f_.Sequenza(); q && q->CercaDistinta) q->CercaDistinta();
}

// ---------------------------------------------------------------- article register

void TRicercheRigheFatture::ButtonCodiceArticoloClick()
{
    if (solaLettura() || senzaRighe() || bloccato()) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDoc, &f_, QStringLiteral("SettaPerRicerca"), campo("CODICEARTICOLO"),
                                campo("ESTENSIONECODICE"), true, v))
        return;
    aggancia(valore(v, "CODICE"), valore(v, "ESTENSIONE"));
}

void TRicercheRigheFatture::ButtonCodiceArticoloCliForClick()
{
    // The row must exist and its stored article stays: writing a code into
    // an empty table or over a stored row's article would lose it.
    if (solaLettura() || !f_.Acquisto || senzaRighe() || bloccato()) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDoc, &f_, QStringLiteral("SettaPerRicerca"), QString(), QString(), false, v))
        return;
    plat::MemTable& t = f_.Righe();
    // Unlike aggancia, this path calls neither the hook-up nor the kit search: it fills the three
    // code columns, with the field's signals held back until the handler returns.
    const QSignalBlocker distacco(f_.EditCodiceArticolo);
    inModifica(t);
    f_.EditCodiceArticolo->setFocus();
    t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(valore(v, "ESTENSIONE")));
    t.fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).setValue(testoONull(valore(v, "CODICE2")));
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(valore(v, "CODICE"));
}

void TRicercheRigheFatture::ButtonAnaMagClick()
{
    // Opening the register needs just the text and the module, so it can be consulted on a
    // read-only text too. Whether the row may be written is tested after the choice.
    if (!f_.Testo() || !f_.ModuloDoc) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDoc, &f_, QStringLiteral("ConsultazioneConRitorna"), campo("CODICEARTICOLO"),
                                campo("ESTENSIONECODICE"), false, v))
        return;
    if (solaLettura() || bloccato()) return;
    aggancia(valore(v, "CODICE"), valore(v, "ESTENSIONE"));
    if (tabX("AbilitaInfoAggAnaMag") != QLatin1String("1")) return;
    // The price the register computed, when it shows one that is a number.
    QString testo = valore(v, "PrezzoCalcolato");
    // Dots are dropped as thousands separators, so "1.234,50" is converted as "1234,50".
    testo.remove(QLatin1Char('.'));
    double prezzo = 0;
    // A price up to 0.009 counts as none and the row keeps its own; 0.01 is written and the row's
    // amount worked out again.
    if (testo.isEmpty() || !plat::strToFloat(testo, prezzo) || prezzo <= 0.009) return;
    plat::MemTable& t = f_.Righe();
    inModifica(t);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    f_.CalcolaImportoRiga();
}

// ---------------------------------------------------------------- price list, suppliers, history

void TRicercheRigheFatture::ButtonListinoClick()
{
    if (solaLettura() || senzaRighe()) return;
    // The shared price-list step works through this record. The block test is passed as a callback
    // and not made here, so a blocked article does not stop the handler by itself.
    TListinoRiga s;
    s.Righe = &f_.Testo()->Righe();
    s.Modulo = f_.ModuloDoc;
    s.Genitore = &f_;
    s.Codice = f_.EditCodiceArticolo;
    s.ColonnaQuantita = QStringLiteral("QUANTITA");
    s.Acquisto = f_.Acquisto;
    s.UltimoCodice = f_.UltimoCodiceArticolo;
    s.Bloccato = [this] { return bloccato(); };
    s.Aggancia = [this](const QString& c, const QString& e) { return f_.AgganciaArticoloScritto(c, e); };
    s.CalcolaImporto = [this] { f_.CalcolaImportoRiga(); };
    ArticoloDaListinoRiga(s);
}

void TRicercheRigheFatture::ButtonFornAltClick()
{
    // No read-only test at this point: the suppliers of a read-only row can still be looked at,
    // and the test comes later, before the price is written.
    if (!f_.ModuloDoc || senzaArticolo()) return;
    TDataModuleBase* magazzino = f_.ModuloDoc->ModuloMagazzino;
    // The form is owned here, so its supplier table can still be read after the dialog has closed,
    // and it is deleted on each way out.
    std::unique_ptr<TMagForm> w(TMagForm::CreateConModulo(&magazzino, &f_));
    if (!f_.Acquisto) {
        // A sales invoice only looks.
        if (w->ConsultazioneFornAlt(campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"), QString())) w->showModal();
        return;
    }
    if (!w->ConsultazioneFornAlt(campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"), f_.EditCliente->text())) return;
    // The price comes from the supplier table's current row, so an empty table has to be ruled out
    // before reading it.
    if (w->showModal() != plat::mrOk || solaLettura() || w->MemTabFornAlt.isEmpty()) return;
    const double prezzo = w->MemTabFornAlt.fieldByName(QStringLiteral("ULTIMO_PR_ACQ")).asFloat();
    plat::MemTable& t = f_.Righe();
    inModifica(t);
    f_.EditPrezzo->setFocus();
    // The amount follows when the price field is left.
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
}

void TRicercheRigheFatture::ButtonStoricoArtClick()
{
    if (!f_.ModuloDoc || senzaArticolo()) return;
    double prezzo = 0;
    bool trovato = false;
    if (!SceltaPrezzoStorico(&f_, *f_.ModuloDoc, campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"),
                             f_.EditCliente->text(), f_.Acquisto, prezzo, trovato))
        return;
    if (solaLettura()) return;
    plat::MemTable& t = f_.Righe();
    inModifica(t);
    // A choice that ends without a price leaves the row's price and discounts as they are.
    if (!trovato) return;
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    // The discounts belonged to the old price; they are zeroed before the amount is worked out, so
    // that they do not lower the price taken from the history.
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"})
        t.fieldByName(QString::fromLatin1(c)).setAsString(QStringLiteral("0,00"));
    f_.CalcolaImportoRiga();
}

// ---------------------------------------------------------------- VAT code, second unit

void TRicercheRigheFatture::ButtonCodIVAClick()
{
    if (solaLettura() || senzaRighe()) return;
    ScegliCodIvaRiga(f_.Righe(), *f_.ModuloDoc, f_.EditCodIVA, f_.ModuloDoc->Contesto(), false);
}

void TRicercheRigheFatture::ButtonUDM2Click()
{
    if (solaLettura() || senzaRighe()) return;
    ChiediUdm2Riga(f_.Righe(), &f_);
}

} // namespace warf
