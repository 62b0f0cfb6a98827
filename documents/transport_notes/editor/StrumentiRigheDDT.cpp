// The price recalculation of the rows and the rows popup's tools: the
// component wizard, the charges of an incoming note, the next size of the
// current article and the removal of the box data.
#include "documents/transport_notes/editor/StrumentiRigheDDT.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/NumerataRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

const QString kSolaLettura = QStringLiteral("Testo in sola lettura");

// Exception text is taken as UTF-8 bytes, so accented Italian letters survive into the message
// boxes.
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// What the recalculation reads of the note, from the archive itself.
struct TestataPrezzi {
    // A null flag is read as 0, and the recalculation refuses the note once either value reaches
    // 1.
    double Fatturato = 0, Scaricato = 0;
    QString Cliente, AgenteCliente;
    QDate Data;
};

// Returns false when no record has this ID; a database failure raises instead, so the caller can
// tell a deleted note from an error. A note without a customer still succeeds, with Cliente and
// AgenteCliente empty.
bool leggiTestata(plat::Database& db, const QString& tabella, qint64 id, TestataPrezzi& n)
{
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // A table name cannot be a bound parameter, so it is joined into the text through
    // checkedIdentifier, while the ID is bound.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COALESCE(FATTURATO, 0), COALESCE(SCARICATO, 0), CODICECLIENTE, "
                                     "DATADOCUMENTO FROM ") +
                          checkedIdentifier(tabella) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    if (s.eof()) return false;
    n.Fatturato = s.field(0).asFloat();
    n.Scaricato = s.field(1).asFloat();
    n.Cliente = s.field(2).isNull() ? QString() : s.field(2).asString().trimmed();
    n.Data = s.field(3).isNull() ? QDate() : s.field(3).asDate();
    if (n.Cliente.isEmpty()) return true;
    // The same statement is reused, which is why the header fields were copied into n first: its
    // current row is replaced here.
    ImpostaIstruzione(s, QStringLiteral("SELECT AGENTE FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), n.Cliente}});
    s.execQuery();
    if (!s.eof() && !s.field(0).isNull()) n.AgenteCliente = s.field(0).asString().trimmed();
    return true;
}

// Null and blank both come back as an empty string, so callers test for a missing code or agent
// with isEmpty alone.
QString campo(plat::MemTable& t, const char* nome)
{
    const plat::Field& f = t.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

double numero(plat::MemTable& t, const char* nome)
{
    const plat::Field& f = t.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? 0.0 : f.asFloat();
}

// Values computed in floating point may miss 0 by a rounding residue, so anything below 1e-12 in
// size counts as zero.
bool zero(double v) { return std::fabs(v) < 1e-12; }

// Controls of the rows table disabled for a walk, and the row the user
// stood on found again afterwards, also when the walk fails.
class CamminoRighe {
public:
    // The bookmark is taken before the walk moves the cursor. An empty table has no row to mark,
    // so segno_ is 0 and the destructor skips the repositioning.
    explicit CamminoRighe(plat::MemTable& t) : t_(t), segno_(t.isEmpty() ? 0 : t.bookmark()) { t_.disableControls(); }
    ~CamminoRighe()
    {
        // An exception leaving a destructor would end the program, so failures are swallowed here.
        // enableControls stands after the block so that it runs even when the repositioning fails.
        try {
            // A row still in edit at this point was left by a walk that raised; its half-written
            // values are dropped before the cursor moves.
            if (t_.isEditing()) t_.cancel();
            if (segno_ && t_.bookmarkValid(segno_)) t_.gotoBookmark(segno_);
        } catch (...) {
        }
        t_.enableControls();
    }
    // A copy would restore the row and enable the controls a second time.
    CamminoRighe(const CamminoRighe&) = delete;
    CamminoRighe& operator=(const CamminoRighe&) = delete;

private:
    plat::MemTable& t_;
    plat::Dataset::Bookmark segno_;
};

// Alt+Q is both the next size of the rows popup and the mnemonic of
// "Ac&q. Lavorazioni" when that button is shown: two shortcuts of one key
// would run neither. On the rows grid and the row's fields the popup's
// command runs; elsewhere the shown button does.
class AltQRighe : public TAiutante {
public:
    // Installed on the application, the filter sees the events of every widget, hence the quick
    // exits at the top of eventFilter.
    AltQRighe(TDDTForm& f) : TAiutante(f), f_(f) { Filtra(qApp); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The modifiers must be Alt alone: Alt+Shift+Q, for instance, passes through untouched.
        if (k->key() != Qt::Key_Q || k->modifiers() != Qt::AltModifier) return false;
        auto* w = qobject_cast<QWidget*>(o);
        // Dialogs opened over the editor are windows of their own, so their keys are left alone.
        if (!w || w->window() != &f_) return false;
        // A rows page never made shows no button.
        TFrameDDTTestoButton* barra = f_.FrameDDTTestoButton1.Costruito();
        if (!barra) return false;
        QPushButton* acquisizione = barra->ButtonAcqLavorazioni;
        // With the button hidden there is no clash, and the popup action's own shortcut handles
        // the key.
        if (!acquisizione->isVisibleTo(&f_)) return false;
        // Accepting ShortcutOverride tells Qt not to treat the key as a shortcut; it then arrives
        // as an ordinary KeyPress, and the code below picks the command. Without this step Qt
        // would find the shortcut ambiguous and trigger neither.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        const bool righe = w == f_.GridTesto || f_.GridTesto->isAncestorOf(w) || f_.FrameDDTTestoEdit1->isAncestorOf(w);
        QAction* numerata = f_.Nuovocodiceconnumeratasuccessiva1;
        if (righe && numerata->isEnabled())
            numerata->trigger();
        else if (!righe && acquisizione->isEnabled())
            acquisizione->click();
        // The key is consumed even when the chosen command is disabled, so it does not fall
        // through to the other one or to the focused field.
        return true;
    }

private:
    TDDTForm& f_;
};

} // namespace

void TDDTForm::collegaStrumentiRighe()
{
    // Appends an item at the end of the popup, so the order of the calls below is the order the
    // user sees.
    auto voce = [this](const char* nome, const QString& titolo) {
        auto* a = PopupTesto->addAction(titolo);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    // The row editor's own items go before this separator, once its frame is made.
    inizioStrumentiRighe_ = PopupTesto->addSeparator();
    Ricalcolaprezzi1 = voce("Ricalcolaprezzi1", QStringLiteral("Ricalcola prezzi"));
    Propostawizardarticoli1 = voce("Propostawizardarticoli1", QStringLiteral("Proposta wizard articoli"));
    Gestioneoneri1 = voce("Gestioneoneri1", QStringLiteral("Gestione oneri"));
    Nuovocodiceconnumeratasuccessiva1 =
        voce("Nuovocodiceconnumeratasuccessiva1", QStringLiteral("Nuovo codice con numerata successiva"));
    Nuovocodiceconnumeratasuccessiva1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    Nuovocodiceconnumeratasuccessiva1->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works while the menu is closed.
    addAction(Nuovocodiceconnumeratasuccessiva1);
    new AltQRighe(*this);
    Rimozionedatibox1 = voce("Rimozionedatibox1", QStringLiteral("Rimozione dati box"));

    // Pairs each action with its handler; the loop below connects them all in the same way, each
    // run inside runGuarded.
    const std::pair<QAction*, void (TDDTForm::*)()> voci[] = {
        {Ricalcolaprezzi1, &TDDTForm::Ricalcolaprezzi1Click},
        {Propostawizardarticoli1, &TDDTForm::Propostawizardarticoli1Click},
        {Gestioneoneri1, &TDDTForm::Gestioneoneri1Click},
        {Nuovocodiceconnumeratasuccessiva1, &TDDTForm::Nuovocodiceconnumeratasuccessiva1Click},
        {Rimozionedatibox1, &TDDTForm::Rimozionedatibox1Click},
    };
    // The member pointer is copied into the lambda because the table is local and gone by the time
    // an action fires.
    for (const auto& [a, comando] : voci)
        connect(a, &QAction::triggered, this, [this, c = comando] { plat::runGuarded([this, c] { (this->*c)(); }, this); });
    connect(PopupTesto, &QMenu::aboutToShow, this, [this] { plat::runGuarded([this] { PopupTestoPopup(); }, this); });
    // Set up again by the rows page when it is made.
    if (FrameDDTTestoEdit1.Costruito()) PopupTestoPopup();
}

// Sets the items to match the kind of note, its read-only state and one setting. It runs each time
// the menu opens, since these can change in between. The next-size item is not touched here: its
// handler makes its own checks, as its shortcut works without the menu.
void TDDTForm::PopupTestoPopup()
{
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    Gestioneoneri1->setEnabled(ModoCarico && !r->TestoSolaLettura);
    Rimozionedatibox1->setEnabled(!ModoCarico);
    Ricalcolaprezzi1->setVisible(!ModoCarico && r->TipoCliForDoc == QLatin1String("C"));
    Propostawizardarticoli1->setVisible(ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaTagSpecialiDistinte"), false) ==
                                        QLatin1String("1"));
}

// ---------------------------------------------------------------- prices

void TDDTForm::Ricalcolaprezzi1Click()
{
    // The handlers repeat the check on the kind of note instead of relying on the state of the
    // menu item.
    if (ModoCarico) return;
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    TDataModuleLert* dm = ModuloDocumenti();
    TestataPrezzi nota;
    try {
        // The header is read again at each click, so a note invoiced, unloaded or deleted since it
        // was opened is refused before any row changes.
        if (!leggiTestata(Contesto()->IBDatabase1, TabellaTestataDDT, IdDDTCorrente.toLongLong(), nota)) {
            Avviso(TestoRecordCancellato());
            return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (nota.Fatturato >= 1) {
        Avviso(QString::fromUtf8("Impossibile procedere: DDT già fatturato"));
        return;
    }
    if (nota.Scaricato >= 1) {
        Avviso(QString::fromUtf8("Impossibile procedere: DDT già scaricato"));
        return;
    }
    // A note another user holds is read-only here as well.
    if (r->TestoSolaLettura) {
        Avviso(kSolaLettura);
        return;
    }

    plat::MemTable& t = r->TableTesto();
    // What the user was typing is posted first: the walk moves the cursor, and CamminoRighe
    // cancels an edit still open at its end.
    if (t.isEditing()) t.post();
    bool cambiate = false;
    {
        // The inner block ends the walk before the closing message, so by then the user's row is
        // current again and the controls are enabled. The early returns below restore them too.
        CamminoRighe cammino(t);
        bool conArticoli = false;
        // Looks for one row with an article code. The cursor may stop past the first such row,
        // which does no harm because the repricing starts again from first().
        for (t.first(); !t.eof() && !conArticoli; t.next()) conArticoli = !campo(t, "CODICEARTICOLO").isEmpty();
        if (!conArticoli) {
            Avviso(QStringLiteral("Impossibile procedere: nessun articolo nel testo"));
            return;
        }
        if (!Conferma(QStringLiteral("Procedo alla riassegnazione di tutti i prezzi?"), TPredefinito::No)) return;

        TInfoElabForm attesa(this);
        attesa.Label1->setText(QStringLiteral("Riassegnazione in corso"));
        attesa.Label1->setAlignment(Qt::AlignCenter);
        attesa.BarraProgresso->hide();
        attesa.ButtonAnnulla->hide();
        attesa.show();
        // Lets the wait window paint before the loop, which handles no events of its own.
        TInfoElabForm::ElaboraEventi();

        // A note without a date passes an empty string to the price search.
        const QString data = nota.Data.isValid() ? nota.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        for (t.first(); !t.eof(); t.next()) {
            TArticolo a;
            a.Codice = campo(t, "CODICEARTICOLO");
            // Rows without an article code, such as plain text, keep their values; continue still
            // moves on through t.next().
            if (a.Codice.isEmpty()) continue;
            a.Estensione = campo(t, "ESTENSIONECODICE");
            QString messaggio;
            // An article that cannot be decoded leaves its row as it is, and the walk goes on
            // without a message.
            if (!dm->DecodificaArticolo(a, messaggio)) continue;
            // A blocked article is skipped only when none is in stock: blocked with 0 pieces keeps
            // the old price, blocked with 5 pieces is repriced.
            if (a.Bloccato && zero(a.QuantitaPresente)) continue;
            QString agente = campo(t, "AGENTE");
            // The agent of the row wins, then the one found for article and customer, then the
            // customer's own. The result serves the price search and is not written back to the
            // row.
            if (!nota.Cliente.isEmpty() && agente.isEmpty()) {
                dm->RicavaAgenteZona(a.Codice, a.Estensione, nota.Cliente, agente);
                if (agente.trimmed().isEmpty()) agente = nota.AgenteCliente;
            }
            // The article's own discounts, kept for a failed band search.
            const double sconti[3] = {a.Sconto1, a.Sconto2, a.Sconto3};
            // The search works on a, whose price and discounts are read again below; this is why
            // the article's own discounts were copied beforehand.
            const bool fascia = dm->ModuloMagazzino->PrezzoArticolo(nota.Cliente, data, campo(t, "QUANTITAINCIFRE"),
                                                                    agente, a);
            t.edit();
            // The price is written whether or not a band was found; only the discounts and the
            // commission depend on the result.
            t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoVendita);
            const char* colonne[3] = {"SCONTO", "SCONTO2", "SCONTO3"};
            const double dallaFascia[3] = {a.Sconto1, a.Sconto2, a.Sconto3};
            // A band replaces all three discounts, zeros included: a row with 10, 0, 5 and a band
            // of 4, 0, 0 ends with 4, 0, 0. Without a band only the empty ones are filled: the
            // same row and an article with 3, 2, 1 end with 10, 2, 5.
            for (int i = 0; i < 3; ++i) {
                if (fascia)
                    t.fieldByName(QString::fromLatin1(colonne[i])).setValue(dallaFascia[i]);
                else if (zero(numero(t, colonne[i])))
                    t.fieldByName(QString::fromLatin1(colonne[i])).setValue(sconti[i]);
            }
            if (fascia) t.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setValue(a.Provvigione);
            // The amount depends on the price and discounts just set, so it is recomputed after
            // them and while the row is still in edit.
            r->CalcolaImportoRiga();
            t.post();
            cambiate = true;
        }
    }
    // The new prices are so far only in the rows table; the flag marks them as changes still to be
    // saved.
    if (cambiate) Stato.RigheModificate = true;
    Informazione(QStringLiteral("Riassegnazione effettuata"));
}

// ---------------------------------------------------------------- wizard

void TDDTForm::Propostawizardarticoli1Click()
{
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    if (r->TestoSolaLettura) {
        Avviso(kSolaLettura);
        return;
    }
    // The request holds the address of this local pointer, so it must stay alive until the opener
    // returns; the window is modal, so it does.
    TDataModuleBase* cella = ModuloDocumenti();
    TRichiestaApertura q;
    q.SlotContesto = ModuloDocumenti()->SlotContesto;
    q.SlotModulo = &cella;
    q.Padre = this;
    q.Codice = IdDDTCorrente;
    if (r->TipoCliForDoc == QLatin1String("F")) {
        q.Persona = r->CodiceFornitoreDoc;
        q.TipoPersona = QStringLiteral("F");
    }
    try {
        // No window or no confirmation leaves the rows untouched.
        if (!ApriFinestra(Finestre::WizArtDDT, q) || !q.Scelto) return;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    const int tipo = q.Valori[QStringLiteral("TipoProposta")].toInt();
    plat::MemTable& t = r->TableTesto();
    for (const QVariant& v : q.Valori[QStringLiteral("Righe")].toList()) {
        const QVariantMap m = v.toMap();
        // A row in edit, perhaps the one the user was typing, is posted before the new one is
        // opened.
        if (t.isEditing()) t.post();
        r->NuovaRiga();
        // NuovaRiga may end without a row in edit. Writing fields would then be wrong, so the loop
        // stops and the rows already added stay.
        if (!t.isEditing()) break;
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(m.value(QStringLiteral("CODICECOMPONENTE")));
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(m.value(QStringLiteral("DESCRIZIONECOMPONENTE")));
        // Kind 1 leaves the quantity as NuovaRiga set it; kinds 2 and 3 bring their own.
        if (tipo != 1) t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(m.value(QStringLiteral("QUANTITA")));
        r->CalcolaImportoRiga();
        t.post();
        // Set at each row, so rows already added count as changes even if a later one raises.
        Stato.RigheModificate = true;
    }
    // Kinds 1 and 2 end here, with the new rows still to be saved by the user.
    if (tipo != 3) return;

    // The work steps name the note only once its rows are in the archive: a
    // failed save leaves them free for another note.
    try {
        // Restarting Transazione2 drops the note's lock before the save; LockDDT at the end takes
        // it again. A failed restart is ignored, and the result of the save decides.
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    if (!r->Memorizza(IdDDTCorrente)) return;
    Stato.RigheModificate = false;
    try {
        // One call covers all the chosen work steps, with the statement set up anew for each ID.
        EseguiInTransazione(Contesto()->IBDatabase1, [&](plat::Statement& s) {
            for (const QVariant& id : q.Valori[QStringLiteral("Lavorazioni")].toList()) {
                // A closed step keeps its QSOSPESARIENTRATA and any other takes the worked
                // quantity: with 3 suspended and 8 worked, 'Chiusa' stays at 3 and another status
                // becomes 8. A null status also falls into the ELSE branch.
                ImpostaIstruzione(s,
                                  QStringLiteral("UPDATE BARCODEUNICILAV SET RIFDDT = :RIFDDT, QSOSPESARIENTRATA = "
                                                 "CASE WHEN STATUS = 'Chiusa' THEN QSOSPESARIENTRATA ELSE "
                                                 "QUANTITALAVORATA END WHERE IDLAVORAZIONE = :ID"),
                                  {{QStringLiteral("RIFDDT"), IdDDTCorrente.toLongLong()},
                                   {QStringLiteral("ID"), id.toLongLong()}});
                s.execute();
            }
        });
    } catch (const std::exception& e) {
        // The rows are already saved at this point, so a failure here is reported and does not
        // undo them.
        Errore(QStringLiteral("Errore interno durante l'aggiornamento Rif. DDT delle lavorazioni:\r") + testo(e));
    }
    LockDDT();
}

// ---------------------------------------------------------------- charges

void TDDTForm::Gestioneoneri1Click()
{
    if (!ModoCarico) return;
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    if (r->TestoSolaLettura) {
        Avviso(kSolaLettura);
        return;
    }
    // Checked before the save, so that a missing window does not cause the rows to be written for
    // nothing.
    if (!Apertura(Finestre::GestioneOneri)) {
        Informazione(TestoFinestraNonDisponibile());
        return;
    }
    // A copy, because refreshing the list below may change the current note; it is put back before
    // the rows are shown.
    const QString id = IdDDTCorrente;
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The request carries the note's ID and not its rows, so changes still in memory must reach
    // the archive before the window opens.
    if (!r->Memorizza(id)) {
        // After a failed save the lock is taken again, and RigheModificate keeps its value because
        // the changes are still pending.
        LockDDT();
        return;
    }
    Stato.RigheModificate = false;
    TDataModuleBase* cella = ModuloDocumenti();
    TRichiestaApertura q;
    q.SlotContesto = ModuloDocumenti()->SlotContesto;
    q.SlotModulo = &cella;
    q.Padre = this;
    q.Codice = id;
    q.Valori[QStringLiteral("TipoDocumento")] = 1;
    try {
        ApriFinestra(Finestre::GestioneOneri, q);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    // Reached also when the opener raised: the list is reread, the note made current again and its
    // rows reopened, in that order.
    AggiornaLista(id);
    IdDDTCorrente = id;
    VaiAlTesto();
}

// ---------------------------------------------------------------- next size

void TDDTForm::Nuovocodiceconnumeratasuccessiva1Click()
{
    // The shortcut is active in the whole window, so the command must ignore it on the other
    // pages.
    if (NoteBook->currentIndex() != PaginaTesto) return;
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    if (r->TestoSolaLettura) {
        Avviso(kSolaLettura);
        return;
    }
    plat::MemTable& t = r->TableTesto();
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // Copied now because NuovaRiga makes the new row current, and reading the fields later would
    // give that row's values.
    const QString codice = campo(t, "CODICEARTICOLO"), estensione = campo(t, "ESTENSIONECODICE");
    TRigheDocumento* righe = r->Righe();
    QString prossima, avviso;
    // The search comes before any change to the table: when there is no next size, the user gets
    // the reason and no row is added.
    if (!NumerataSuccessivaRiga(*righe->Database(), *righe->Transazione(), codice, estensione, prossima, avviso)) {
        Avviso(avviso);
        return;
    }
    if (t.isEditing()) t.post();
    r->NuovaRiga();
    if (!t.isEditing()) return;
    t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(prossima);
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
    // Code and extension are both in place before the decoding, and the amount follows it because
    // it depends on the values of the row.
    r->DecodificaRigaArticolo(codice, prossima);
    r->CalcolaImportoRiga();
    if (t.isEditing()) t.post();
    Stato.RigheModificate = true;
    // The cursor goes to the quantity, ready for the user to type it.
    r->EditQuantita->setFocus();
}

// ---------------------------------------------------------------- box data

void TDDTForm::Rimozionedatibox1Click()
{
    if (ModoCarico) return;
    TDataModuleBase* cella = ModuloDocumenti();
    // Builds a fresh request for each of the two calls, so the answers left in the first by the
    // window do not reach the second.
    auto richiesta = [&](const QString& modo) {
        TRichiestaApertura q;
        q.SlotContesto = ModuloDocumenti()->SlotContesto;
        q.SlotModulo = &cella;
        q.Padre = this;
        q.Modo = modo;
        // Passing through a number gives the ID a plain form: "0012" becomes "12", and text that
        // is not a number becomes "0".
        q.Codice = QString::number(IdDDTCorrente.toLongLong());
        q.Valori[QStringLiteral("TipoDocumento")] = 1;
        return q;
    };
    TRichiestaApertura mostra = richiesta(QStringLiteral("Mostra"));
    try {
        // The first call only asks; without a confirmation the command ends with the lock still
        // held.
        if (!ApriFinestra(Finestre::RimozioneDatiBoxDDT, mostra) || !mostra.Scelto) return;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    try {
        // The lock is dropped only after the confirmation and before the removal runs on the same
        // note.
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    TRichiestaApertura esegui = richiesta(QStringLiteral("EseguiRimozione"));
    QString errore;
    try {
        // Both ways of failing, a false Esito with its text and an exception, end in errore, so a
        // single message follows.
        if (ApriFinestra(Finestre::RimozioneDatiBoxDDT, esegui) && !esegui.Esito)
            errore = esegui.Valori[QStringLiteral("Errore")].toString();
    } catch (const std::exception& e) {
        errore = testo(e);
    }
    if (!errore.isEmpty()) Errore(QStringLiteral("Elaborazione fallita:\r") + errore);
    // The rows are shown again after success and failure alike, as the removal works outside the
    // rows table of the editor.
    VaiAlTesto();
}

} // namespace warf
