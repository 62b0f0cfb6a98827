/*
 * Carries out the secondary commands of the invoice window: price change with stock update, cost
 * deviations sheet, charges, serials, grid layout, production, matching and the INFO1 marker. The
 * constructor ties each command to its menu entry or button, and all of them work on the window F,
 * its rows in memory and its transactions. Commands that depend on the stored rows store the
 * pending ones first. Those that change other records store the invoice rows right after, so that
 * archive and screen agree. TestoModificato, shared with the window, tells whether rows are still
 * to be stored.
 */
#include "documents/invoices/tools/StrumentiFatture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <vector>

#include "documents/core/editor/ProduzioneDocumento.h"
#include "documents/core/foto/FotoRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/righe/Scostamenti.h"
#include "documents/core/seriali/CreazioneSeriali.h"
#include "documents/core/seriali/FinestreSeriali.h"
#include "documents/invoices/dialogs/ModRigaFTCarForm.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/picking/PickingFatture.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The quantity column of the invoice rows; the goods note's rows call theirs QUANTITAINCIFRE.
const QString kQuantita = QStringLiteral("QUANTITA");

// The documents' own errors carry their text ready for display. For other exceptions what() is
// read as UTF-8.
QString testo(const std::exception& e)
{
    if (auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// A column the dataset doesn't have, a NULL and a text of blanks all read as empty, so callers
// need a single test.
QString testoCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A number of the rows as the dialogs show it ("12,5"); empty for NULL.
QString numeroCampo(plat::Dataset& t, const QString& nome)
{
    // Going through the number gives equal values the same text however many decimals their
    // columns have: 12.50 and 12.5000 both read "12,5". The price change relies on this to compare
    // an invoice row with a note row.
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? plat::floatToStr(f->asFloat()) : QString();
}

// The price-change tag of a row's notes: kind, user, today, price and
// quantity.
QString TagCambioPrezzo(int tipo, int utente, double prezzo, double quantita)
{
    // Kind 1 gives the critical tag and every other kind the light one. For user 7, price 12,5 and
    // quantity 3 the tag starts with the kind and "7;", goes on with today's date and ends with
    // ";12,5;3>".
    return QLatin1Char('<') + (tipo == 1 ? QStringLiteral("CAMBIO_PREZZO_CRITICO") : QStringLiteral("CAMBIO_PREZZO_LIGHT")) +
           QLatin1Char(' ') + QString::number(utente) + QLatin1Char(';') +
           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';') + plat::floatToStr(prezzo) +
           QLatin1Char(';') + plat::floatToStr(quantita) + QLatin1Char('>');
}

} // namespace

TStrumentiFatture::TStrumentiFatture(TFattureForm& finestra) : TAiutante(finestra), F(finestra)
{
    setObjectName(QStringLiteral("StrumentiFatture"));
    // The member pointer is copied into the slot, because the helper's argument no longer exists
    // when the action fires.
    auto collega = [this](QAction* a, void (TStrumentiFatture::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { plat::runGuarded([&] { (this->*h)(); }, &F); });
    };
    collega(F.Modificaprezzoconaggiornamentomag1, &TStrumentiFatture::Modificaprezzoconaggiornamentomag1Click);
    collega(F.Excelscostamenti1, &TStrumentiFatture::Excelscostamenti1Click);
    collega(F.Gestioneoneri1, &TStrumentiFatture::Gestioneoneri1Click);
    collega(F.Creaseriale1, &TStrumentiFatture::Creaseriale1Click);
    collega(F.Consultaseriale1, &TStrumentiFatture::Consultaseriale1Click);
    collega(F.Reimpostaaspettobase1, &TStrumentiFatture::Reimpostaaspettobase1Click);
    // Connected to the opening of the menu, so that the entries are set for the invoice shown at
    // that moment.
    connect(F.PopupTesto, &QMenu::aboutToShow, this, [this] { plat::runGuarded([this] { PopupTestoPopup(); }, &F); });

    TFrameFattureEdit1* l = F.FrameFattureEdit1_1;
    auto pulsante = [this](QPushButton* b, void (TStrumentiFatture::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { plat::runGuarded([&] { (this->*h)(); }, &F); });
    };
    pulsante(l->ButtonProduzione, &TStrumentiFatture::FrameFattureEdit1_1ButtonProduzioneClick);
    pulsante(l->ButtonMatch, &TStrumentiFatture::FrameFattureEdit1_1ButtonMatchClick);
    // The quick INFO1 flag's panel, when it is made.
    l->ButtonResetInfo1.addPrepare([pulsante, s = QPointer<TStrumentiFatture>(this)](QPushButton& b) {
        // The button may be made long after this constructor, and `pulsante` holds a plain `this`.
        // The guarded pointer is therefore tested before it is used.
        if (s) pulsante(&b, &TStrumentiFatture::FrameFattureEdit1_1ButtonResetInfo1Click);
    });
    // The marker's box is read-only: a press on it is the command.
    l->CheckInfo1Rapido.addPrepare([s = QPointer<TStrumentiFatture>(this)](plat::DBCheckBox& c) {
        // From here on the presses on the box come to eventFilter().
        if (s) s->Filtra(&c);
    });
}

TStrumentiFatture* CollegaStrumentiFatture(TFattureForm& finestra) { return new TStrumentiFatture(finestra); }

bool TStrumentiFatture::eventFilter(QObject* o, QEvent* e)
{
    // Qt reports the second of two quick clicks as a double click and not as another press. Both
    // are taken, so that two fast clicks switch the marker twice.
    if (o == F.FrameFattureEdit1_1->CheckInfo1Rapido.Costruito() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        plat::runGuarded([this] { FrameFattureEdit1_1CheckInfo1RapidoMouseDown(); }, &F);
        // The press ends here and the box never handles it: what it shows changes only when the
        // list is read again.
        return true;
    }
    return QObject::eventFilter(o, e);
}

// The rows as they are on the screen, with changes that may not be stored yet.
plat::MemTable& TStrumentiFatture::righe() const { return F.FrameFattureTestoEdit1->Righe(); }
TDataModuleLert& TStrumentiFatture::modulo() const { return *F.ModuloDocumenti(); }
QString TStrumentiFatture::campoRiga(const char* nome) const { return testoCampo(righe(), QString::fromLatin1(nome)); }

// ---------------------------------------------------------------- popup

void TStrumentiFatture::PopupTestoPopup()
{
    // Charges belong to purchases and the other entry to sales, so at most one of the two is
    // enabled, and neither on read-only rows.
    const bool scrivibili = !F.TestoSolaLettura();
    F.Gestioneoneri1->setEnabled(F.Acquisto && scrivibili);
    F.IntegrazioniDHL1->setEnabled(!F.Acquisto && scrivibili);
}

// ---------------------------------------------------------------- price change with stock update

void TStrumentiFatture::Modificaprezzoconaggiornamentomag1Click()
{
    // The order matters here: check the row, ask for the new values, find the matching note row,
    // change the note and its stock, and only then touch the invoice row and store it. Each return
    // before the note is changed leaves both documents as they were.
    if (!F.Acquisto || !F.ScritturaConsentita()) return;
    plat::MemTable& t = righe();
    // The empty row left open for the next entry is no row to change.
    ChiudiRigaInCorso(t);
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    const QString articolo = campoRiga("CODICEARTICOLO"), estensione = campoRiga("ESTENSIONECODICE");
    if (articolo.isEmpty()) {
        Avviso(QStringLiteral("Operazione disponibile solo su righe con articoli"));
        return;
    }
    bool numero = false;
    // RIFDDTCAR holds the id of the goods note the row came from. An empty or non-numeric text
    // fails the conversion, and zero or less is refused as well.
    const qint64 idNota = campoRiga("RIFDDTCAR").toLongLong(&numero);
    if (!numero || idNota <= 0) {
        Avviso(QStringLiteral("Riga non proveniente da DDT di carico"));
        return;
    }
    // Taken before the dialog opens: they fill its boxes, and later they identify the note row,
    // which still has the old quantity and price.
    const QString quantitaRiga = numeroCampo(t, kQuantita), prezzoRiga = numeroCampo(t, QStringLiteral("PREZZOUNITARIO"));

    TModRigaFTCarForm d(&F);
    d.setWindowIcon(F.windowIcon());
    d.EditQuantita->setText(quantitaRiga);
    d.EditPrezzo->setText(prezzoRiga);
    if (d.showModal() != plat::mrOk) return;
    const double quantita = d.Quantita(), prezzo = d.Prezzo();
    const int tipo = d.TipoModifica();

    // The note row of the article: the only one, or the first whose
    // quantity and price read as the invoice row's.
    TTabXForm* ctx = F.Contesto();
    // Uguale tells that quantity and price, both as text, are those the invoice row had before the
    // dialog.
    struct RigaNota {
        int NRiga;
        QString Articolo, Estensione;
        bool Uguale;
    };
    std::vector<RigaNota> trovate;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        // The row's extension was trimmed and is empty for NULL, so the column is brought to the
        // same form. Comparing it directly would never find a NULL extension.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE, PREZZOUNITARIO "
                                         "FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO = :ARTICOLO AND "
                                         "COALESCE(TRIM(ESTENSIONECODICE), '') = :ESTENSIONE ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), idNota},
                           {QStringLiteral("ARTICOLO"), articolo},
                           {QStringLiteral("ESTENSIONE"), estensione}});
        q.open();
        // The rows are copied out, because the query and its read transaction live only within
        // this block and the choice is made after it.
        for (; !q.eof(); q.next())
            trovate.push_back({q.fieldByName(QStringLiteral("NRIGA")).asInteger(),
                               q.fieldByName(QStringLiteral("CODICEARTICOLO")).asString(),
                               q.fieldByName(QStringLiteral("ESTENSIONECODICE")).isNull()
                                   ? QString()
                                   : q.fieldByName(QStringLiteral("ESTENSIONECODICE")).asString(),
                               numeroCampo(q, QStringLiteral("QUANTITAINCIFRE")) == quantitaRiga &&
                                   numeroCampo(q, QStringLiteral("PREZZOUNITARIO")) == prezzoRiga});
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (trovate.empty()) {
        Avviso(QStringLiteral("Impossibile trovare la corrispondente riga nel DDT di carico di provenienza: l'articolo "
                              "non compare nel testo nemmeno una volta"));
        return;
    }
    // A single row is taken even when its quantity or price differs. With several, the first equal
    // one wins: for an invoice row of 10 at 2,5 and note rows of 4 at 2,5, 10 at 2,5 and again 10
    // at 2,5, the second is chosen. With no equal row the command stops, since guessing would
    // change the wrong movement. The pointer refers into `trovate`, which must not change while it
    // is in use.
    const RigaNota* scelta = trovate.size() == 1 ? &trovate.front() : nullptr;
    for (size_t k = 0; !scelta && k < trovate.size(); ++k)
        if (trovate[k].Uguale) scelta = &trovate[k];
    if (!scelta) {
        Avviso(QStringLiteral("errore di non congruità tra righe fattura e righe ddt relativamente all'articolo ") +
               articolo + QStringLiteral(" che ricorre in ddt più volte."));
        return;
    }

    // The note row, its movement and the progressives first: a failure
    // there leaves the invoice row as it was.
    try {
        // Code and extension are passed as the note row has them, not in the trimmed form used for
        // the search.
        modulo().ModificaCaricoRetroattiva(QString::number(idNota), scelta->NRiga, scelta->Articolo, scelta->Estensione,
                                           quantita, prezzo, quint8(tipo));
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Elaborazione fallita:\r") + testo(e));
        return;
    }
    // The row may already be in edit, and then the changes join the edit that is open.
    if (!t.isEditing()) t.edit();
    t.fieldByName(kQuantita).setValue(quantita);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    // With the discounts at zero the amount depends on the new price and quantity alone.
    for (const char* s : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(s)).setValue(0);
    // Blank notes count as none. Real notes are kept untrimmed, and the tag goes on a line of its
    // own after them, so repeated changes leave one tag each.
    QString note = testoCampo(t, QStringLiteral("NOTE")).isEmpty() ? QString() : t.fieldByName(QStringLiteral("NOTE")).asString();
    if (!note.isEmpty()) note += QLatin1Char('\r');
    note += TagCambioPrezzo(tipo, ctx->GetNumUser(), prezzo, quantita);
    t.fieldByName(QStringLiteral("NOTE")).setValue(note);
    // The row's amount follows its new price and quantity.
    F.FrameFattureTestoEdit1->CalcolaImportoRiga();
    t.post();
    F.TestoModificato = true;
    // The note is changed already: the invoice row is stored at once, so
    // that the two never disagree (a refused store tells why).
    F.MemorizzaRigheClick();
}

// ---------------------------------------------------------------- cost deviations

void TStrumentiFatture::Excelscostamenti1Click()
{
    if (!F.Acquisto || F.IDDocumento.isEmpty()) return;
    // When ScegliFileScostamenti is set it chooses the file in place of the dialog. An empty name,
    // from either of them, means that the user gave up.
    const QString scelto = ScegliFileScostamenti
                               ? ScegliFileScostamenti()
                               : QFileDialog::getSaveFileName(&F, QStringLiteral("Salva scostamenti"), QDir::homePath(),
                                                              QStringLiteral("File Excel (*.xls);;Tutti i file (*)"));
    if (scelto.isEmpty()) return;
    // The export is given only the invoice's id, so rows typed but not stored have to be stored
    // first. The flag still set after the click is the sign that the store failed.
    if (F.TestoModificato) {
        F.FrameFattureTestoButton1->ButtonMemorizza->click();
        // The store told why it failed: the sheet would not show the rows typed.
        if (F.TestoModificato) return;
    }
    EsportaScostamenti(*F.Contesto(), *modulo().ModuloMagazzino, RigheScostamentiFattureCar, F.IDDocumento.toLongLong(),
                       scelto);
}

// ---------------------------------------------------------------- charges

void TStrumentiFatture::Gestioneoneri1Click()
{
    // The charges need a purchase invoice that is already stored and open for writing.
    if (!F.Acquisto || F.IDDocumento.isEmpty() || F.TestoSolaLettura() || !F.ScritturaConsentita()) return;
    const QString id = F.IDDocumento;
    ChiudiRigaInCorso(righe());
    try {
        // Lets go of the window's own lock on the invoice before the rows are stored. A failure
        // here is passed over, as the store that follows reports for itself.
        F.Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The dialog spreads the charges over the stored rows.
    if (!F.FrameFattureTestoEdit1->Memorizza(id)) {
        // The lock was released above, so giving up means taking it back: the window stays on the
        // invoice with its rows still to be stored.
        F.Riblocca();
        return;
    }
    // The rows were stored through the frame and not through the window's command, so the flag is
    // cleared here.
    F.TestoModificato = false;
    {
        // The dialog receives the address of this pointer. Declared before the dialog in the same
        // block, it is destroyed after it and stays valid throughout.
        TDataModuleLert* cella = F.ModuloDocumenti();
        std::unique_ptr<TGestioneOneriForm> d(TGestioneOneriForm::CreaDaFattura(&F, &cella, id));
        d->setWindowIcon(F.windowIcon());
        d->showModal();
    }
    // The invoice as the dialog left it, locked again, its rows reloaded.
    try {
        F.Transazione2.restart();
    } catch (const std::exception&) {
    }
    // If the list can't be brought back to this invoice, the rows page isn't opened.
    if (!F.AggiornaLista(id)) return;
    F.VaiAlTesto();
}

// ---------------------------------------------------------------- serials

void TStrumentiFatture::Creaseriale1Click()
{
    if (!F.Acquisto) return;
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TTabXForm* ctx = F.Contesto();
    TDataModuleLert& dm = modulo();

    // The method gathers the invoice's data, lets the dialog choose, creates the serials row by
    // row, stores the rows if any serial was written, and prints last.
    TDocumentoSeriali documento;
    documento.Id = F.IDDocumento.toLongLong();
    {
        // A block of its own, so that the read transaction isn't kept open while the dialog waits
        // for the user.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        // The left join keeps an invoice whose type isn't in TIPIDOC; RETTIFICA then reads as
        // empty and the command goes on.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.LINEA, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICEFORNITORE, T.RETTIFICA "
                                         "FROM FATTURECAR A LEFT JOIN TIPIDOC T ON (T.TIPODOCUMENTO = A.TIPODOCUMENTO) "
                                         "WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), documento.Id}});
        q.open();
        if (!q.isEmpty()) {
            documento.Linea = testoCampo(q, QStringLiteral("LINEA"));
            documento.Numero = testoCampo(q, QStringLiteral("NDOCUMENTO"));
            documento.Fornitore = testoCampo(q, QStringLiteral("CODICEFORNITORE"));
            if (!q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
                documento.Data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
            // Refused before anything is asked or written.
            if (testoCampo(q, QStringLiteral("RETTIFICA")) == QLatin1String("1")) {
                Avviso(QStringLiteral("Tipo documento di rettifica: non è consentito creare seriali"));
                return;
            }
        }
    }
    // The serials carry the supplier and the name the rows page shows.
    const QString fornitorePagina = F.FrameFattureTestoEdit1->EditCliente->text().trimmed();
    const QString ragSocPagina = F.FrameFattureTestoEdit1->MemoRagSoc->toPlainText().trimmed();

    // Counted once and used three times: to stop when no row has an article, to inform the dialog,
    // and to prepare the rows for the creation.
    const TConteggioSeriali conta = ContaRigheSeriali(t);
    if (conta.ConArticolo == 0) {
        Avviso(QStringLiteral("Nessuna riga con articolo"));
        return;
    }
    const bool solaLettura = F.TestoSolaLettura();
    TRichiestaSeriali richiesta(&F, dm);
    richiesta.Valori[QStringLiteral("Conteggio")] = QVariant::fromValue(conta);
    richiesta.Persona = documento.Fornitore;
    richiesta.Codice = QString::number(documento.Id);
    richiesta.Valori[QStringLiteral("Linea")] = documento.Linea;
    richiesta.Modo = QStringLiteral("FCAR");
    richiesta.Valori[QStringLiteral("SolaLettura")] = solaLettura;
    // Read-only rows get the dialog for its check alone: nothing is created.
    if (!ApriFinestra(FinestreDocumenti::CreaSeriali(), richiesta) || !richiesta.Scelto || solaLettura) return;
    // The dialog leaves its choice in the same map that carried the request.
    const TSceltaSeriali scelta = richiesta.Valori[QStringLiteral("Scelta")].value<TSceltaSeriali>();
    documento.Fornitore = fornitorePagina;
    documento.RagSoc = ragSocPagina;

    TFrameFattureTestoEdit* frame = F.FrameFattureTestoEdit1;
    // Tells the shared creation how to work on this window's rows: which column is the quantity,
    // how to copy a row, how to compute its amount and which flag to raise.
    TRigheSeriali r = RigheSeriali(t, kQuantita, conta);
    r.CopiaRiga = [this, frame] {
        F.Picking->CopiaRigaPerSeriale();
        // The copy's amount is its own quantity's: the shown total takes it in then.
        frame->Testo()->Righe().ImportoNonContato();
    };
    r.CalcolaImporto = [frame] { frame->CalcolaImportoRiga(); };
    // The address of the window's own flag, so a change made during the creation marks the invoice
    // as modified directly.
    r.Modificate = &F.TestoModificato;
    // The creation moves through the rows and may add some, so the user's row is remembered.
    const int rigaIniziale = t.recNo();
    const TEsitoSeriali esito = GeneraSerialiRighe(*ctx, dm, documento, scelta, r);
    if (esito.Scritti) {
        // The serials committed point at rows held only in memory: the rows
        // are stored at once.
        F.TestoModificato = true;
        F.MemorizzaRigheClick();
    }
    // The position is checked again, because the store may have changed the rows in the meantime;
    // moving outside the table is avoided.
    if (rigaIniziale >= 0 && rigaIniziale < t.recordCount()) t.moveTo(rigaIniziale);
    StampaSerialiRighe(dm, scelta, r, esito.Creati);
}

void TStrumentiFatture::Consultaseriale1Click()
{
    // Reading a serial changes nothing, so neither the mode nor write permission is checked here.
    plat::MemTable& t = righe();
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    const QString seriale = campoRiga("SERIALE");
    if (seriale.isEmpty()) {
        Avviso(QStringLiteral("La riga corrente non ha un seriale assegnato"));
        return;
    }
    TDataModuleLert& dm = modulo();
    // The current warehouse is the fallback. The one linked to the invoice's line takes its place
    // only when the line exists and names one.
    QString magazzino = dm.ModuloMagazzino ? dm.ModuloMagazzino->MagazzinoCorrente : QString();
    try {
        TTabXForm* ctx = F.Contesto();
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        // A table name can't be a bound parameter, so it goes into the text through
        // checkedIdentifier(), while the id is bound.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM ") + checkedIdentifier(F.TabellaTestata) +
                              QStringLiteral(" A JOIN LINEE B ON (A.LINEA = B.NOME) WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), F.IDDocumento.toLongLong()}});
        q.open();
        if (!q.isEmpty() && !testoCampo(q, QStringLiteral("MAGAZZINOCOLLEGATO")).isEmpty())
            magazzino = testoCampo(q, QStringLiteral("MAGAZZINOCOLLEGATO"));
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    TRichiestaSeriali r(&F, dm);
    r.Magazzino = magazzino;
    r.Valori[QStringLiteral("Seriale")] = seriale;
    ApriFinestra(FinestreDocumenti::CercaSeriali(), r);
}

// ---------------------------------------------------------------- grid layout

void TStrumentiFatture::Reimpostaaspettobase1Click()
{
    if (!Conferma(QStringLiteral("Reimpostare l'aspetto base della griglia?"))) return;
    TTabXForm* ctx = F.Contesto();
    try {
        // The user's stored layout goes first. If that fails, the grid on the screen keeps its
        // columns, and the two don't part.
        AzzeraColonneGriglia(ctx->IBDatabase1, ctx->NumUtente, modulo().CodiceProgetto,
                             F.FrameFattureTestoEdit1->SituazioneGriglia(), F.GridTesto);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'operazione:\r") + testo(e));
        return;
    }
    // The designed columns and titles.
    F.FrameFattureTestoEdit1->PersonalizzaGridTesto(*F.GridTesto);
}

// ---------------------------------------------------------------- list page

void TStrumentiFatture::FrameFattureEdit1_1ButtonProduzioneClick()
{
    TLancioProduzione l;
    // Documents of type FT are listed as not handled, with the message for the user.
    l.TipiNonGestiti = {{QStringLiteral("FT"), QStringLiteral("Documenti fatture attualmente non gestiti")}};
    LanciaProduzioneDocumento(F, l);
}

void TStrumentiFatture::FrameFattureEdit1_1ButtonMatchClick()
{
    if (F.ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    const QString id = F.IdListaCorrente();
    TTabXForm* ctx = F.Contesto();
    // The window's own lock is released: the check reads what is stored now.
    int presenti = 0;
    try {
        F.Transazione2.restart();
        plat::Query q(&ctx->IBDatabase1, &F.Transazione2);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(F.TabellaTestata) +
                              QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // COUNT gives one row even when nothing matches, so the field is read without testing for
        // the end.
        presenti = q.field(0)->asInteger();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    // The list on the screen may be older than the archive: a row still shown can be gone already.
    if (presenti == 0) {
        Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        return;
    }
    TRichiestaApertura r;
    r.Codice = id;
    F.ApriFinestraEditor(FinestreFatture::MatchFatture(), r);
}

namespace {

// The marker's update on the main transaction, committed at once; false
// after the message of a failure, which leaves INFO1 as it was.
bool ScriviInfo1(TTabXForm& ctx, const QString& sql, const ParametriSql& parametri)
{
    try {
        // The main transaction may be open already, and then the update joins it.
        ctx.IBTransaction1.startIfNeeded();
        plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(s, sql, parametri);
        s.execute();
        // Commits and keeps the transaction's context, so that the queries open on the main
        // transaction aren't closed by a change of marker.
        ctx.IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try {
            // A rollback that fails is passed over, so that the message shows the error that
            // caused it.
            if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        Errore(QStringLiteral("Fallito settaggio Info1:\r") + testo(e));
        return false;
    }
    return true;
}

} // namespace

void TStrumentiFatture::FrameFattureEdit1_1CheckInfo1RapidoMouseDown()
{
    // Sales invoices only, and only with a current row in the list.
    if (F.Acquisto || !F.QueryLista.active() || F.ListaVuota() || !F.ScritturaConsentita()) return;
    const QString id = F.IdListaCorrente();
    // Only "1" counts as set: a NULL, an empty or any other value becomes "1" at the first press.
    // The starting value is the one the list shows.
    const QString nuovo = F.CampoLista(QStringLiteral("INFO1")) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    if (ScriviInfo1(*F.Contesto(), QStringLiteral("UPDATE FATTURE SET INFO1 = :INFO1 WHERE ID = :ID"),
                    {{QStringLiteral("INFO1"), nuovo}, {QStringLiteral("ID"), id.toLongLong()}}))
        F.AggiornaLista(id);
}

void TStrumentiFatture::FrameFattureEdit1_1ButtonResetInfo1Click()
{
    if (F.Acquisto || !F.ScritturaConsentita()) return;
    if (!Conferma(QStringLiteral("Effettuare il reset di Info1 su tutti i documenti?"))) return;
    // No condition: the marker is cleared on every sales invoice, including those the current
    // search leaves out of the list.
    if (ScriviInfo1(*F.Contesto(), QStringLiteral("UPDATE FATTURE SET INFO1 = '0'"), {})) F.AggiornaLista();
}

void TStrumentiFatture::CheckFotoNoteRighe(const QString& id)
{
    if (F.Acquisto) return;
    TFotoRigheFT foto;
    // The qualifier is needed: inside the member its own name hides the function of the namespace,
    // which takes the three arguments.
    warf::CheckFotoNoteRighe(*F.Contesto(), foto, id);
}

} // namespace warf
