/*
 * Adds the serial commands to the transport note editor: menu entries and two row buttons that
 * create, search, consult and propose serials, expand rows into virtual ones, or change a quantity
 * together with its order. Each handler works on the editor's in-memory row table, first turning
 * away what it cannot handle with a message, then opening a dialog or calling a library and
 * writing the result back into the rows. Proposal, creation and virtual expansion can split one
 * row into several, so they also keep quantities, amounts, row order and the current position
 * consistent. State lives in the editor, mainly its current note id, its incoming mode and its row
 * flags. Database reads see only what is stored, whereas the row table also holds edits still in
 * progress, so the order of posting, reading and storing matters.
 */
#include "documents/transport_notes/commands/ComandiSerialiDDT.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <optional>
#include <vector>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/seriali/CreazioneSeriali.h"
#include "documents/core/seriali/FinestreSeriali.h"
#include "documents/transport_notes/commands/SerialiRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kNriga = QStringLiteral("NRIGA"), kArticolo = QStringLiteral("CODICEARTICOLO"),
              kEstensione = QStringLiteral("ESTENSIONECODICE"), kQuantita = QStringLiteral("QUANTITAINCIFRE"),
              kSeriale = QStringLiteral("SERIALE"), kRifOrd = QStringLiteral("RIFMOVORD"),
              kImporto = QStringLiteral("IMPORTO"), kDescrizione = QStringLiteral("DESCRIZIONE");

// The pointer form of the cast gives null instead of throwing for other exception types, which
// then fall through to what() read as UTF-8.
QString testo(const std::exception& e)
{
    if (auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

QString tra(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }


// A missing column, a null and a blank value all come back as an empty string, so callers test
// only isEmpty(). Trimming lets a padded "1  " compare equal to "1", as the RETTIFICA test needs.
QString testoCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Missing and null both read as 0, so a caller cannot tell a blank quantity from a typed zero.
double numeroCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// A raised flag of the editor, lowered at the end of the scope.
struct Alza {
    // Held by reference, so the flag must outlive this object. The destructor sets it to false
    // rather than to its earlier value: nesting two of these on one flag would lower it when the
    // inner one ends.
    bool& f;
    explicit Alza(bool& flag) : f(flag) { f = true; }
    ~Alza() { f = false; }
};

// The header values of the note the serials are created for.
struct Nota {
    QString Id, Linea, Tipo, Numero, Cliente, Fornitore, RagSoc;
    // Stays an invalid QDate when the note has no document date.
    QDate Data;
};

// A copied row's amount, cleared: it belonged to the source row (and the
// shown total counts only what the row editor computes for the copy).

} // namespace

TComandiSerialiDDT::TComandiSerialiDDT(TDDTForm& editor) : TAiutante(editor), Editor(editor)
{
    setObjectName(QStringLiteral("ComandiSerialiDDT"));
    QMenu* menu = Editor.PopupTesto;
    // The handler pointer h is captured by value because it must survive this call, while the slot
    // runs much later. Passing this as context drops the connection when the object is destroyed,
    // and runGuarded wraps each run with the editor as its parent.
    auto voce = [&](const char* nome, const QString& testoVoce, void (TComandiSerialiDDT::*h)()) {
        QAction* a = menu->addAction(testoVoce);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, h] { plat::runGuarded([&] { (this->*h)(); }, &Editor); });
        return a;
    };
    Creaseriali1 = voce("Creaseriali1", QStringLiteral("Crea seriale"), &TComandiSerialiDDT::Creaseriali1Click);
    Cercaseriale1 = voce("Cercaseriale1", QStringLiteral("Cerca seriale"), &TComandiSerialiDDT::Cercaseriale1Click);
    Proponiseriale1 = voce("Proponiseriale1", QStringLiteral("Proponi seriale"), &TComandiSerialiDDT::Proponiseriale1Click);
    Consultaseriale1 =
        voce("Consultaseriale1", QStringLiteral("Consulta seriale"), &TComandiSerialiDDT::Consultaseriale1Click);
    Modificaquantitconsincrosuordine1 =
        voce("Modificaquantitconsincrosuordine1", QStringLiteral("Modifica quantità con sincro su ordine"),
             &TComandiSerialiDDT::Modificaquantitconsincrosuordine1Click);
    // Serials are created for incoming notes and proposed for outgoing ones.
    Creaseriali1->setEnabled(Editor.ModoCarico);
    // The enabled states are set once, from the mode the editor has at construction; a later
    // change of ModoCarico would not reach these two actions.
    Proponiseriale1->setEnabled(!Editor.ModoCarico);
    Proponiseriale1->setShortcut(QKeySequence(Qt::Key_F8));
    // With this context the key works only while focus is in a widget that holds the action, or in
    // one of its children. That is why the action is also added to the rows grid below and not
    // just to the menu.
    Proponiseriale1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Editor.GridTesto.addPrepare([a = Proponiseriale1](QTableView& g) { g.addAction(a); });
}

// Call it once for each button frame: lambda connections are not deduplicated, so a second call
// would run each click twice.
void TComandiSerialiDDT::CollegaPulsanti(TFrameDDTTestoButton& b)
{
    connect(b.ButtonSerialiVirt, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { FrameDDTTestoButton1ButtonSerialiVirtualiClick(); }, &Editor); });
    connect(b.ButtonCod2Seriale, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { FrameDDTTestoButton1ButtonCod2SerialeClick(); }, &Editor); });
}

TComandiSerialiDDT* CollegaComandiSerialiDDT(TDDTForm& editor) { return new TComandiSerialiDDT(editor); }

// ---------------------------------------------------------------- helpers

TFrameDDTTestoEdit& TComandiSerialiDDT::frame() const { return *Editor.FrameDDTTestoEdit1; }
// Fetched from the editor's frame at each call. A handler that closes and reopens the rows must
// ask again instead of keeping an older reference.
plat::MemTable& TComandiSerialiDDT::righe() const { return Editor.FrameDDTTestoEdit1->TableTesto(); }
TDataModuleLert& TComandiSerialiDDT::modulo() const { return *Editor.ModuloDocumenti(); }

// A first row still being typed leaves the table empty but in Insert state. It counts as present,
// so search can fill in its serial before it is ever posted.
bool TComandiSerialiDDT::righeAssenti() const
{
    plat::MemTable& t = righe();
    return t.isEmpty() && t.state() != plat::Dataset::Insert;
}

// Run before counting or walking the rows: afterwards no edit is pending, and isEmpty() no longer
// has to be weighed against an open insert.
void TComandiSerialiDDT::chiudiRigaInCorso()
{
    plat::MemTable& t = righe();
    if (!t.isEditing()) return;
    // A new row nothing was typed in is dropped rather than kept empty.
    if (t.state() == plat::Dataset::Insert && TDDTForm::RigaVuota(t))
        t.cancel();
    else
        t.post();
}

QString TComandiSerialiDDT::campoRiga(const char* nome) const { return testoCampo(righe(), QString::fromLatin1(nome)); }

// Table and column names cannot be bound as parameters, so both pass through checkedIdentifier
// before being joined into the statement, while the id is bound. No row and a null value both give
// an empty string.
QString TComandiSerialiDDT::campoNota(const char* nome) const
{
    TTabXForm* ctx = Editor.Contesto();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT ") + checkedIdentifier(QString::fromLatin1(nome)) + QStringLiteral(" FROM ") +
                          checkedIdentifier(Editor.TabellaTestataDDT) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), Editor.IdDDTCorrente.toLongLong()}});
    q.open();
    return q.isEmpty() || q.field(0)->isNull() ? QString() : q.field(0)->asString().trimmed();
}

QString TComandiSerialiDDT::magazzinoRicerca() const
{
    // Starting value, kept unless the note's line names a warehouse of its own. With current "A"
    // and linked "B" the result is "B"; with a null or blank link, or no matching line, it stays
    // "A".
    QString magazzino = modulo().ModuloMagazzino ? modulo().ModuloMagazzino->MagazzinoCorrente : QString();
    TLetturaFresca l(*Editor.Contesto());
    plat::Query& q = l.q;
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM ") + checkedIdentifier(Editor.TabellaTestataDDT) +
                          QStringLiteral(" A JOIN LINEE B ON (A.LINEA = B.NOME) WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), Editor.IdDDTCorrente.toLongLong()}});
    q.open();
    if (!q.isEmpty() && !q.field(0)->isNull() && !q.field(0)->asString().trimmed().isEmpty())
        magazzino = q.field(0)->asString().trimmed();
    return magazzino;
}

// Handed to the serial creation as its way of splitting a row. The copy starts without order
// reference, quantity and serial, unlike the copies made by the proposal, which keep the order
// reference.
void TComandiSerialiDDT::DuplicaRigaCorrente()
{
    TCopiaRiga c;
    c.Escluse = {kRifOrd, kQuantita, kSeriale};
    // True for incoming notes, and for other notes whose counterpart is of type "F".
    c.CodiceCliForScrivibile =
        Editor.ModoCarico || Editor.FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F");
    c.NuovaRiga = [this] { frame().NuovaRiga(); };
    c.InserimentoRiga = [this] { frame().InserimentoRiga(); };
    // The qualification is required: the member function of the same name hides the free function,
    // and an unqualified call would not find it.
    warf::DuplicaRigaCorrente(*frame().Righe(), c);
    // The copy's amount is computed for its own quantity: the shown total
    // takes it in then.
    frame().Righe()->ImportoNonContato();
}

// ---------------------------------------------------------------- serial creation

void TComandiSerialiDDT::Creaseriali1Click()
{
    plat::MemTable& t = righe();
    // Closing comes before the emptiness test, so a blank new row is dropped first and does not
    // pass for a row to work on.
    chiudiRigaInCorso();
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TTabXForm* ctx = Editor.Contesto();
    TDataModuleLert& dm = modulo();

    // The note as stored: its header was saved before its rows opened.
    Nota nota;
    nota.Id = Editor.IdDDTCorrente;
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Left joins keep the note's row even when its customer, supplier or document type has no
        // match; the related columns are then null and read as empty.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.LINEA, A.TIPODOCUMENTO, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, "
                                         "A.CODICEFORNITORE, C.RAGSOC AS RAGSOCCLI, F.RAGSOC AS RAGSOCFOR, T.RETTIFICA FROM ") +
                              checkedIdentifier(Editor.TabellaTestataDDT) +
                              QStringLiteral(" A LEFT JOIN CLIENTI C ON (A.CODICECLIENTE = C.CODICE) "
                                             "LEFT JOIN FORNITO F ON (A.CODICEFORNITORE = F.CODICE) "
                                             "LEFT JOIN TIPIDOC T ON (T.TIPODOCUMENTO = A.TIPODOCUMENTO) WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), nota.Id.toLongLong()}});
        q.open();
        // If the note is not found, only its id is filled in and every other header value stays
        // empty.
        if (!q.isEmpty()) {
            nota.Linea = testoCampo(q, QStringLiteral("LINEA"));
            nota.Tipo = testoCampo(q, QStringLiteral("TIPODOCUMENTO"));
            nota.Numero = testoCampo(q, QStringLiteral("NDOCUMENTO"));
            nota.Cliente = testoCampo(q, QStringLiteral("CODICECLIENTE"));
            nota.Fornitore = testoCampo(q, QStringLiteral("CODICEFORNITORE"));
            const bool fornitore = Editor.FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F");
            // Both company names are selected, and the counterpart type shown by the header editor
            // decides which one is used.
            nota.RagSoc = testoCampo(q, fornitore ? QStringLiteral("RAGSOCFOR") : QStringLiteral("RAGSOCCLI"));
            if (!q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
                nota.Data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
            // Only an explicit "1" marks a correction type. A null, or a type absent from TIPIDOC,
            // reads as empty and lets the creation go on.
            if (testoCampo(q, QStringLiteral("RETTIFICA")) == QLatin1String("1")) {
                Avviso(QStringLiteral("Tipo documento di rettifica: non è consentito creare seriali"));
                return;
            }
        }
    }

    // The reference article and the counts the dialog needs.
    const TConteggioSeriali conta = ContaRigheSeriali(t);
    // Rows may exist yet all lack an article, and then there is nothing a serial could refer to.
    if (conta.ConArticolo == 0) {
        Avviso(QStringLiteral("Nessuna riga con articolo"));
        return;
    }

    const bool solaLettura = Editor.TestoSolaLettura();
    TRichiestaSeriali richiesta(&Editor, dm);
    richiesta.Valori[QStringLiteral("Conteggio")] = QVariant::fromValue(conta);
    richiesta.Persona = nota.Fornitore;
    richiesta.Codice = QString::number(nota.Id.toLongLong());
    richiesta.Valori[QStringLiteral("Linea")] = nota.Linea;
    richiesta.Modo = QStringLiteral("DCAR");
    richiesta.Valori[QStringLiteral("SolaLettura")] = solaLettura;
    // Read-only rows get the dialog for its check alone: nothing is created.
    if (!ApriFinestra(FinestreDocumenti::CreaSeriali(), richiesta) || !richiesta.Scelto || solaLettura) return;
    // Read only after the checks above: when the dialog is dismissed, this entry need not hold a
    // choice.
    const TSceltaSeriali scelta = richiesta.Valori[QStringLiteral("Scelta")].value<TSceltaSeriali>();

    TDocumentoSeriali documento;
    documento.Id = nota.Id.toLongLong();
    documento.Linea = nota.Linea;
    documento.Numero = nota.Numero;
    documento.Cliente = nota.Cliente;
    documento.Fornitore = nota.Fornitore;
    documento.RagSoc = nota.RagSoc;
    documento.Data = nota.Data;

    TRigheSeriali r = RigheSeriali(t, kQuantita, conta);
    // The callbacks give the generation this editor's own way of copying a row and computing its
    // amount, without handing it the editor. They capture this and are used while this handler is
    // still running.
    r.CopiaRiga = [this] { DuplicaRigaCorrente(); };
    r.CalcolaImporto = [this] { frame().CalcolaImportoRiga(); };
    // Points at the editor's own flag, so a change the generation marks there is seen by the
    // storing test after it.
    r.Modificate = &Editor.Stato.RigheModificate;
    const int rigaIniziale = t.recNo();
    const TEsitoSeriali esito = GeneraSerialiRighe(*ctx, dm, documento, scelta, r);

    // The serials written point at rows: the rows are stored at once.
    if (esito.Scritti && Editor.Stato.RigheModificate) Editor.MemorizzaRigheClick();
    // The position is restored by index, and only if that index still exists after generating and
    // storing. An initial recNo of -1 leaves the current row alone.
    if (rigaIniziale >= 0 && rigaIniziale < t.recordCount()) t.moveTo(rigaIniziale);
    // Printing comes last, after the rows the serials point at have been stored.
    StampaSerialiRighe(dm, scelta, r, esito.Creati);
}

// ---------------------------------------------------------------- search, consultation, proposal

void TComandiSerialiDDT::Cercaseriale1Click()
{
    if (righeAssenti()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (Editor.TestoSolaLettura()) {
        Informazione(QStringLiteral("Documento in sola lettura"));
        return;
    }
    // The code the row editor shows (the row's own while its field is not
    // being typed in).
    QString codice = frame().EditCodiceArticolo->text().trimmed();
    // Falls back to the stored code when the edit box is blank. If both are blank, the search runs
    // without an article and the chosen serial will supply it.
    if (codice.isEmpty()) codice = campoRiga("CODICEARTICOLO");
    QString articolo, seriale;
    {
        TRichiestaSeriali r(&Editor, modulo());
        r.Magazzino = magazzinoRicerca();
        r.Codice = codice;
        if (!ApriFinestra(FinestreDocumenti::CercaSeriali(), r) || !r.Scelto) return;
        articolo = r.Valori[QStringLiteral("Articolo")].toString().trimmed();
        seriale = r.Valori[QStringLiteral("Seriale")].toString().trimmed();
    }
    // A row with an article accepts only that article's serials: with "A1" on the row, a serial of
    // "A2" is refused and nothing is written. A row without a code accepts whatever was selected.
    if (!codice.isEmpty() && codice != articolo) {
        Avviso(QStringLiteral("È possibile selezionare solo seriali relativi all'articolo ") + tra(codice) +
               QStringLiteral(" della riga corrente"));
        return;
    }
    plat::MemTable& t = righe();
    // A row already in edit or insert is left in that state, keeping what was typed. Nothing is
    // posted here, so the change stays pending with the rest of the row.
    if (!t.isEditing()) t.edit();
    t.fieldByName(kSeriale).setValue(seriale);
    if (codice.isEmpty()) {
        t.fieldByName(kArticolo).setValue(articolo);
        // Runs only when the article came from the selection; a row that already had its code
        // keeps its other values.
        frame().DecodificaRigaArticolo(articolo, QString());
    }
}

void TComandiSerialiDDT::Consultaseriale1Click()
{
    if (righeAssenti()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // No read-only check is needed: the dialog's result is not used and the row is never written.
    const QString seriale = campoRiga("SERIALE");
    if (seriale.isEmpty()) {
        Avviso(QStringLiteral("La riga corrente non ha un seriale assegnato"));
        return;
    }
    TRichiestaSeriali r(&Editor, modulo());
    r.Magazzino = magazzinoRicerca();
    r.Valori[QStringLiteral("Seriale")] = seriale;
    ApriFinestra(FinestreDocumenti::CercaSeriali(), r);
}

void TComandiSerialiDDT::Proponiseriale1Click()
{
    // The menu action is already disabled for incoming notes; this also covers a direct call.
    if (Editor.ModoCarico) return;
    if (Editor.TestoSolaLettura()) {
        Informazione(QStringLiteral("Documento in sola lettura"));
        return;
    }
    plat::MemTable& t = righe();
    const QString articolo = campoRiga("CODICEARTICOLO");
    if (articolo.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo specificato"));
        return;
    }
    const double quantita = numeroCampo(t, kQuantita);
    if (quantita == 0) {
        Avviso(QStringLiteral("La riga selezionata non ha una quantità"));
        return;
    }
    // Posted before the dialog opens, so the later edit() calls start from a settled row.
    if (t.isEditing()) t.post();
    {
        TLetturaFresca l(*Editor.Contesto());
        plat::Query& q = l.q;
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM DDT A JOIN LINEE B ON (A.LINEA = B.NOME) "
                                         "WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), Editor.IdDDTCorrente.toLongLong()}});
        q.open();
        // Unlike magazzinoRicerca, this command does not fall back to the current warehouse: a
        // line without a linked one ends it.
        if (q.isEmpty() || q.field(0)->isNull()) {
            Avviso(QStringLiteral("Linea senza magazzino assegnato"));
            return;
        }
    }
    TPropSerSerialiSel scelti;
    {
        TRichiestaSeriali r(&Editor, modulo());
        r.Codice = articolo;
        r.Valori[QStringLiteral("IdDDT")] = Editor.IdDDTCorrente.toLongLong();
        r.Valori[QStringLiteral("Quantita")] = quantita;
        if (!ApriFinestra(FinestreDocumenti::ProponiSeriale(), r) || !r.Scelto) return;
        scelti = r.Valori[QStringLiteral("Seriali")].value<TPropSerSerialiSel>();
    }
    if (scelti.empty()) return;
    std::vector<double> quantitaScelte;
    for (const TPropSerSerialeSel& s : scelti) quantitaScelte.push_back(s.Quantita);
    // One quantity per chosen serial is expected, in the same order: with three serials, index 0
    // goes to the current row and indexes 1 and 2 to its copies. The code below indexes the result
    // without checking its size.
    const std::vector<double> quantitaRighe = QuantitaProposta(quantita, quantitaScelte);
    // With one serial no row is split: quantity and amount stay as they are and only the serial is
    // written.
    if (scelti.size() == 1) {
        t.edit();
        t.fieldByName(kSeriale).setValue(scelti.front().Seriale);
        t.post();
        return;
    }
    // Copies are only added after this row, so its index remains valid for the return at the end.
    const int prima = t.recNo();
    TPasseggiataRighe p(t);
    t.edit();
    t.fieldByName(kQuantita).setValue(quantitaRighe.front());
    t.fieldByName(kSeriale).setValue(scelti.front().Seriale);
    // The amount depends on the quantity just set, so it is computed after that assignment and
    // before the row is posted.
    frame().CalcolaImportoRiga();
    t.post();
    // Each further serial on a copy right after the previous row, with the
    // row's order reference.
    TCopiaRiga c;
    // The order reference is deliberately absent from this list, so each copy stays tied to the
    // same order row.
    c.Escluse = {kQuantita, kSeriale};
    c.SubitoDopo = true;
    // The incoming mode needs no mention here, since it was turned away at the start.
    c.CodiceCliForScrivibile = Editor.FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F");
    c.NuovaRiga = [this] { frame().NuovaRiga(); };
    c.InserimentoRiga = [this] { frame().InserimentoRiga(); };
    // Each pass copies the row posted by the previous one, which is still current. Inserting right
    // after it keeps the rows in the order of the chosen serials.
    for (size_t i = 1; i < scelti.size(); ++i) {
        warf::DuplicaRigaCorrente(*frame().Righe(), c);
        frame().Righe()->ImportoNonContato();
        t.fieldByName(kSeriale).setValue(scelti[i].Seriale);
        t.fieldByName(kQuantita).setValue(quantitaRighe[i]);
        frame().CalcolaImportoRiga();
        t.post();
    }
    p.Ritorna(prima);
}

// ---------------------------------------------------------------- virtual serials and serial information

void TComandiSerialiDDT::FrameDDTTestoButton1ButtonSerialiVirtualiClick()
{
    plat::MemTable& t = righe();
    chiudiRigaInCorso();
    if (Editor.TestoSolaLettura()) {
        Informazione(QStringLiteral("Documento in sola lettura"));
        return;
    }
    const int iq = t.fieldIndex(kQuantita);
    for (int r = 0; r < t.recordCount(); ++r) {
        // The whole table is checked before anything is changed, without moving the current row. A
        // quantity of 2.5 stops the command even on a row that would not be expanded, while a null
        // quantity passes and is skipped later.
        const QVariant q = t.rowValue(r, iq);
        int unita = 0;
        if (!q.isNull() && !UnitaIntere(q.toDouble(), unita)) {
            Avviso(QStringLiteral("Ci sono quantità non intere. Non è possibile generare i seriali."));
            return;
        }
    }
    if (!Conferma(QStringLiteral("Genero i seriali virtuali?"))) return;
    TDataModuleLert& dm = modulo();
    const QString linea = campoNota("LINEA");
    // With this setting, rows without an article extension are expanded too; otherwise an
    // extension is required.
    const bool bag = dm.ValoreTabX(QStringLiteral("TipoBarcode"), false) == QLatin1String("BAG");
    // Declared before the row walk, so they are destroyed after it: both flags stay raised until
    // the position has been restored, and are lowered on an exception as well.
    Alza caricamento(Editor.Stato.CaricamentoRighe), eliminazione(Editor.Stato.EliminazioneRigaInCorso);
    TPasseggiataRighe p(t);
    try {
        // Each expanded row gives way to its copies, which stand where it
        // stood; the other rows stay as they are.
        int r = 0;
        while (r < t.recordCount()) {
            t.moveTo(r);
            int unita = 0;
            const QVariant q = t.fieldByName(kQuantita).value();
            const QString articolo = testoCampo(t, kArticolo), estensione = testoCampo(t, kEstensione);
            // A row that already has a serial is left alone, so running the command again does not
            // expand earlier results. UnitaIntere fills unita inside this chain, so the count is
            // meaningful only when espandi is true.
            const bool espandi = testoCampo(t, kSeriale).isEmpty() && !articolo.isEmpty() &&
                                 (!estensione.isEmpty() || bag) && !q.isNull() && UnitaIntere(q.toDouble(), unita) &&
                                 unita > 0;
            if (!espandi) {
                ++r;
                continue;
            }
            for (int k = 0; k < unita; ++k) {
                // Each copy pushes the source down by one, so the source is found at r + k. With r
                // = 2 and 3 units, the copies land at 2, 3 and 4 and the source ends at 5, where
                // it is removed; r then becomes 5, the next original row.
                t.moveTo(r + k);
                DuplicaRecordCorrente(t, TPosizioneCopia::PrimaDellaCorrente);
                QString seriale;
                dm.GeneraSerialeVirtuale(articolo, estensione, linea, seriale);
                t.edit();
                frame().Righe()->ImportoNonContato();
                // Each copy stands for one unit, so a row of quantity 3 becomes three rows of
                // quantity 1, each with its own serial and its amount recomputed.
                t.fieldByName(kQuantita).setValue(1);
                t.fieldByName(kSeriale).setValue(seriale);
                frame().CalcolaImportoRiga();
                t.post();
            }
            // The row's amount leaves the shown total as it goes.
            t.moveTo(r + unita);
            t.remove();
            r += unita;
        }
        // Renumbers from 1 in table order: three rows whose second expands into three end up as 1
        // to 5. Rows already holding the right number are not edited.
        for (int i = 0; i < t.recordCount(); ++i) {
            t.moveTo(i);
            if (t.fieldByName(kNriga).asInteger() == i + 1) continue;
            t.edit();
            t.fieldByName(kNriga).setValue(i + 1);
            t.post();
        }
    } catch (const std::exception& e) {
        // The half-written row is dropped before the message is shown. Rows already posted stay in
        // the table, and the modified flag below is raised on this path too.
        if (t.isEditing()) t.cancel();
        Errore(QStringLiteral("Errore interno durante la generazione dei seriali virtuali:\r") + testo(e));
    }
    Editor.Stato.RigheModificate = true;
    p.Ritorna(0);
}

void TComandiSerialiDDT::FrameDDTTestoButton1ButtonCod2SerialeClick()
{
    const QString seriale = righeAssenti() ? QString() : campoRiga("SERIALE");
    if (seriale.isEmpty()) {
        Avviso(QStringLiteral("Seriale mancante in questa riga"));
        return;
    }
    QString info;
    {
        TTabXForm* ctx = Editor.Contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        // Left joins still show a serial that has no matching article or lot. IS NOT DISTINCT FROM
        // matches a null extension with a null one, which a plain equals sign would never do.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.SERIALE, B.CODICE, B.CODICE2, B.CODICE3, B.DESCRIZIONE1, C.CODICELOTTO, "
                                         "A.DATACREAZIONE, C.DATASCADENZA FROM SERIALI A LEFT JOIN ANAMAG B ON "
                                         "(B.CODICE = A.CODICEARTICOLO AND B.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE) "
                                         "LEFT JOIN LOTTI C ON (C.ID = A.IDLOTTO) WHERE A.SERIALE = :SERIALE"),
                          {{QStringLiteral("SERIALE"), seriale}});
        q.open();
        if (q.isEmpty()) {
            info = QStringLiteral("Seriale non trovato");
        } else {
            // Null columns give empty text, so a serial without a lot shows an empty pair of
            // quotes on that line.
            auto v = [&](const char* c) { return testoCampo(q, QString::fromLatin1(c)); };
            info = QStringList{QStringLiteral("Seriale: ") + tra(v("SERIALE")),
                               QStringLiteral("Codice : ") + tra(v("CODICE")),
                               QStringLiteral("Codice 2: ") + tra(v("CODICE2")),
                               QStringLiteral("Codice 3: ") + tra(v("CODICE3")),
                               QStringLiteral("Descrizione: ") + tra(v("DESCRIZIONE1")),
                               QStringLiteral("Lotto: ") + tra(v("CODICELOTTO")),
                               QStringLiteral("Data creazione: ") + v("DATACREAZIONE"),
                               QStringLiteral("Data scadenza: ") + v("DATASCADENZA")}
                       .join(QStringLiteral("\r\n"));
        }
        // The query is closed before its transaction is committed; both belong to this block alone
        // and are gone before the dialog opens.
        q.close();
        tr.commit();
    }
    TNoteForm n(&Editor, info, QStringLiteral("Informazioni"), QStringLiteral("Informazioni:"), true);
    n.showModal();
}

// ---------------------------------------------------------------- quantity change in step with the order

using FnModQEvasa = void (*)(int, const char*, const char*);

void TComandiSerialiDDT::Modificaquantitconsincrosuordine1Click()
{
    plat::MemTable& t = righe();
    chiudiRigaInCorso();
    if (Editor.ModoCarico) {
        Avviso(QStringLiteral("Operazione non consentita per i DDT di carico"));
        return;
    }
    if (t.isEmpty()) {
        Informazione(QStringLiteral("Premere Nuova Riga per aggiungere un nuovo record"));
        return;
    }
    if (Editor.TestoSolaLettura()) {
        Informazione(QStringLiteral("Documento in sola lettura"));
        return;
    }
    if (campoRiga("RIFMOVORD").isEmpty()) {
        Informazione(QStringLiteral("La riga selezionata non proviene da nessun ordine"));
        return;
    }
    // The library and its function first: when either is missing the rows
    // stay open as they are.
    if (!VelmoElabOffre("ShowModQEvasaDDTForm")) return;
    // Copied now because the rows are about to be closed; both values are needed for the library
    // call and for finding the row again.
    const QString nriga = campoRiga("NRIGA"), id = Editor.IdDDTCorrente;
    // The rows are checked and stored by their closing before the library
    // changes them; a closing that stopped leaves them open.
    if (!Editor.ChiudiRighe() || Editor.NoteBook->currentIndex() != TEditorDocumento::PaginaLista) return;
    // The library receives bare char pointers into these arrays, so they must be named variables
    // that live until the call has returned.
    const QByteArray idTesto = id.toUtf8(), nrigaTesto = nriga.toUtf8();
    const int utente = Editor.Contesto()->GetNumUser();
    // The cast must match the exported function's real signature, which the compiler cannot check:
    // user number, note id and row number, the last two as text.
    Editor.ChiamaElaborazione(
        "ShowModQEvasaDDTForm", QStringLiteral("le modifiche"),
        [&](void* f) { reinterpret_cast<FnModQEvasa>(f)(utente, idTesto.constData(), nrigaTesto.constData()); }, id);
    // The list is repositioned only if it no longer stands on this note. If the note cannot be
    // found, the command ends on the list.
    if (Editor.IdListaCorrente() != id && !Editor.Posiziona(id.toLongLong())) return;
    // Reopens the rows through the normal button, with whatever checks that does; the page test
    // that follows tells whether it got there.
    Editor.FrameDDTEdit1_1->ButtonTesto->click();
    if (Editor.NoteBook->currentIndex() != TEditorDocumento::PaginaTesto) return;
    // Asked for again, since the rows were closed and reopened in between.
    plat::MemTable& r = righe();
    // An untouched new row is cancelled first, so that moving to the changed row does not start
    // from a pending insert.
    if (r.state() == plat::Dataset::Insert && TDDTForm::RigaVuota(r)) r.cancel();
    r.locate({kNriga}, {nriga.toInt()});
}

// The counterpart for the barcode check, which knows an article and extension but no row number,
// so the row is looked up among the stored ones. Either callback may be empty and is then skipped.
void TComandiSerialiDDT::Modificaquantitconsincrosuordine2Click(bool presente, const QString& articolo,
                                                                 const QString& estensione,
                                                                 const std::function<bool()>& salvaSituazione,
                                                                 const std::function<void()>& ricaricaVerifica)
{
    if (Editor.ModoCarico) {
        Avviso(QStringLiteral("Operazione non consentita per i DDT di carico"));
        return;
    }
    if (!presente) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (!VelmoElabOffre("ShowModQEvasaDDTForm")) return;
    QStringList righeArticolo, riferimenti;
    {
        TLetturaFresca l(*Editor.Contesto());
        plat::Query& q = l.q;
        // COALESCE turns a null extension into an empty one, so an article without extension is
        // matched by an empty parameter.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT NRIGA, RIFMOVORD FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND "
                                         "CODICEARTICOLO = :ARTICOLO AND COALESCE(ESTENSIONECODICE, '') = :ESTENSIONE "
                                         "ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), Editor.IdDDTCorrente.toLongLong()},
                           {QStringLiteral("ARTICOLO"), articolo.trimmed()},
                           {QStringLiteral("ESTENSIONE"), estensione.trimmed()}});
        q.open();
        for (; !q.eof(); q.next()) {
            righeArticolo << testoCampo(q, kNriga);
            riferimenti << testoCampo(q, kRifOrd);
        }
    }
    const QString soloTesto = QStringLiteral("non sarà pertanto possibile effettuare questa operazione dalla verifica "
                                             "barcode, ma sarà consentita solo nel testo del documento");
    // The library takes a single row number, so the article must appear on exactly one row; with
    // two or more the choice would be ambiguous.
    if (righeArticolo.size() >= 2) {
        QString a = QStringLiteral("Attenzione: nel documento sono presenti più righe con riferimento all'articolo ") +
                    tra(articolo.trimmed());
        if (!estensione.trimmed().isEmpty()) a += QStringLiteral(" (Est.: ") + tra(estensione.trimmed()) + QLatin1Char(')');
        Avviso(a + QStringLiteral(": ") + soloTesto);
        return;
    }
    // The emptiness test must come first, because front() on an empty list is undefined.
    if (righeArticolo.isEmpty() || riferimenti.front().isEmpty()) {
        Avviso(QStringLiteral("La riga selezionata non proviene da nessun ordine: ") + soloTesto);
        return;
    }
    // Runs only once every check has passed, so a refused command saves nothing. Returning false
    // stops before the library is called.
    if (salvaSituazione && !salvaSituazione()) return;
    try {
        Editor.Transazione2.restart();
    } catch (const std::exception&) {
    }
    const QString id = Editor.IdDDTCorrente;
    const QByteArray idTesto = id.toUtf8(), nrigaTesto = righeArticolo.front().toUtf8();
    const int utente = Editor.Contesto()->GetNumUser();
    // Here a failed call ends the command, leaving the page and the check as they are.
    if (!Editor.ChiamaElaborazione(
            "ShowModQEvasaDDTForm", QStringLiteral("le produzioni"),
            [&](void* f) { reinterpret_cast<FnModQEvasa>(f)(utente, idTesto.constData(), nrigaTesto.constData()); }, id))
        return;
    if (Editor.IdListaCorrente() != id && !Editor.Posiziona(id.toLongLong())) return;
    Editor.VaiAlTesto();
    // Comes last, after the library's changes and the return to the document text, so the check
    // reloads with the new quantities.
    if (ricaricaVerifica) ricaricaVerifica();
}

} // namespace warf
