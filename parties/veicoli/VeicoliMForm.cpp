/*
 * Runs the window in which vehicles are listed, searched, edited, printed and picked for other
 * windows, on top of the table VEICOLI. The list query feeds the read-only detail page and a
 * single grid that moves between the main and the search page; a change of row recomputes the
 * inspection deadline, the QR code and the owner's address. The edit page is not bound to data:
 * SettaPerEditazione copies the row into it and Memorizza checks its text and builds the UPDATE.
 * Modo, 0 while nothing is being edited, and the visible page decide which controls are enabled.
 * Other windows come in through the opener registered at the end, which prepares a mode before
 * showing the window and hands back the chosen row, while ModoRitorno makes the closing commands
 * end the dialog with a result.
 */
#include "parties/veicoli/VeicoliMForm.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "parties/pages/SostegniPagine.h"
#include "parties/veicoli/StoricoVeicoli.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/qr/QrCode.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

const QString kNessunVeicolo = QStringLiteral("Nessun veicolo selezionato");
// The order is shared with the column list of LeggiIndirizzoCliente and with the LabelIndirizzo
// arrays: position k means the same column in all three, so a change here has to be made in the
// SELECT too.
const char* const kColonneIndirizzo[6] = {"INDIRIZZO", "CITTA", "CAP", "PROVINCIA", "PI", "CF"};

// A length of 0 or less leaves Qt's own limit in place. The limit also cuts text set by code, so
// one shorter than the column would make a later store write the shortened text back.
QLineEdit* campo(QWidget* parent, const char* nome, int lunghezza)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    return e;
}

QLabel* etichetta(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

QLabel* valoreSolaLettura(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    ColoreSolaLettura(l);
    return l;
}

// A date of the edit page: NULL when empty (the checks ran before).
QVariant dataONull(const QString& t)
{
    const QString s = t.trimmed();
    // The null value still carries the date type, so the parameter is bound as a NULL date rather
    // than as an untyped value.
    if (s.isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
    // The pattern wants two digits for day and month: "05/03/2024" is 5 March 2024, while
    // "5/3/2024" gives an invalid date. That is why Memorizza has the texts checked before it
    // calls this.
    return QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
}

// The inverse of dataONull: NULL becomes an empty text, and a date comes out in the same pattern
// that dataONull reads, so a row loaded and stored unchanged keeps its dates.
QString testoData(const plat::Field& f)
{
    if (f.isNull()) return QString();
    return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// ---------------------------------------------------------------- customer look-ups

QStringList LeggiIndirizzoCliente(plat::Database& db, const QString& codiceCliente)
{
    QStringList r(6);
    // A blank code is answered without opening a transaction, which matters because this runs
    // after row changes and while a code is being typed.
    if (codiceCliente.trimmed().isEmpty()) return r;
    try {
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        s.setSql(QStringLiteral("SELECT INDIRIZZO, CITTA, CAP, PROVINCIA, PI, CF FROM CLIENTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codiceCliente);
        s.execQuery();
        // Just the first row is read; with no row the entries stay empty.
        if (!s.eof())
            for (int i = 0; i < 6; ++i) r[i] = s.field(i).asString();
        s.close();
    } catch (const std::exception&) {
        // The address is only shown: a failed read leaves it empty.
    }
    return r;
}

// ---------------------------------------------------------------- detail frame

namespace {

// Where the fields of a vehicle stand, the same on the detail and the edit
// page: key, row, column, caption (none for a box that has its own), span.
struct Posto {
    const char* chiave;
    int riga, colonna;
    const char* didascalia;
    int span;
};
// INDIRIZZO, at row 2 and column 0 with span 3, has its caption in column 0 and its box in columns
// 1 to 3, which leaves column 4 free for CITTA. Cells not taken here are used by the two
// constructors for their buttons, for example row 1 column 5 and row 12 columns 4 and 5, so a
// wider span can cover them.
const Posto kPosti[] = {
    {"CODICEVEICOLO", 0, 0, "Codice veicolo", 1}, {"CODICECONTRATTO", 0, 2, "Contratto", 1},
    {"VETTURANUOVA", 0, 4, nullptr, 1}, {"VETTURAIMPORTAZIONE", 0, 5, nullptr, 1},
    {"CODICECLIENTE", 1, 0, "Cliente", 1}, {"RAGSOC", 1, 2, "Rag. sociale", 2},
    {"INDIRIZZO", 2, 0, "Indirizzo", 3}, {"CITTA", 2, 4, "Città", 1},
    {"CAP", 3, 0, "CAP", 1}, {"PROVINCIA", 3, 2, "Prov.", 1}, {"PI", 3, 4, "P.IVA", 1},
    {"MARCA", 4, 0, "Marca", 1}, {"MODELLO", 4, 2, "Modello", 1}, {"CF", 4, 4, "C.F.", 1},
    {"VERSIONE", 5, 0, "Versione", 1}, {"TARGA", 5, 2, "Targa", 1}, {"TELAIO", 5, 4, "Telaio", 1},
    {"DATAIMMATRICOLAZIONE", 6, 0, "Immatricolazione", 1}, {"TIPOMOTORE", 6, 2, "Tipo motore", 1},
    {"COLORE", 6, 4, "Colore", 1},
    {"ULTIMAREVINT", 7, 0, "Ultima rev. interna", 1}, {"ULTIMAREVEST", 7, 2, "Ultima rev. esterna", 1},
    {"SCADREVMAN", 7, 4, "Scad. rev. manuale", 1},
    {"DATAINIZIOGARANZIA", 8, 0, "Inizio garanzia", 1}, {"DURATAGARANZIA", 8, 2, "Durata garanzia", 1},
    {"GARANTITA", 8, 4, nullptr, 1},
    {"DATAACQUISTO", 9, 0, "Data acquisto", 1}, {"ULTIMAFATT", 9, 2, "Ultima fattura", 1},
    {"ULTIMARIC", 9, 4, "Ultima ricevuta", 1},
    {"INFO1", 10, 0, "Info 1", 1}, {"INFO2", 10, 2, "Info 2", 1}, {"INFO3", 10, 4, "Info 3", 1},
    {"INFO4", 11, 0, "Info 4", 1}, {"INFO5", 11, 2, "Info 5", 1},
    {"PDFLIBRETTO", 12, 0, "PDF libretto", 3},
    {"NOTE", 13, 0, "Note", 5},
    {"SCADREV", 14, 0, "Scadenza revisione", 1},
};
// Has to equal the row of SCADREV in the table above, because the detail page puts the warning and
// its buttons on this row and the edit page stretches the row after it.
constexpr int kRigaScadenza = 14;

// Places the page's widgets (`widget` answers none for a field the page
// does not show; `didascalia` a caption widget of the page's own, none for
// a plain label). The labels of INFO1 to INFO5 go into `info`.
void disponiCampi(QGridLayout* g, QWidget* area, const std::function<QWidget*(const QString&)>& widget,
                  const std::function<QWidget*(const QString&)>& didascalia, QLabel** info)
{
    // The widget is asked for before the caption, so a field the page does not show leaves no
    // orphan label behind.
    for (const Posto& p : kPosti) {
        const QString chiave = QLatin1String(p.chiave);
        QWidget* w = widget(chiave);
        if (!w) continue;
        if (p.didascalia) {
            QWidget* d = didascalia ? didascalia(chiave) : nullptr;
            if (!d) {
                auto* l = etichetta(QString::fromUtf8(p.didascalia), area);
                // The digit after the four letters gives the slot: "INFO3" yields 3 and so
                // info[2]. Inizializzazione later writes through these pointers, so both pages
                // must place all five fields.
                if (chiave.startsWith(QLatin1String("INFO"))) info[chiave.mid(4).toInt() - 1] = l;
                d = l;
            }
            g->addWidget(d, p.riga, p.colonna);
            g->addWidget(w, p.riga, p.colonna + 1, 1, p.span);
        } else {
            g->addWidget(w, p.riga, p.colonna);
        }
    }
    // Columns 1, 3 and 5 hold the boxes and share the spare width; the caption columns keep their
    // natural size.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
}

// Creates the label for an address column and records it in `etichette` at the column's position;
// for any other key it creates nothing and answers null, which lets the callers go on to their own
// fields. Asking twice for the same key would create a second label and lose the first pointer.
QLabel* indirizzo(QLabel** etichette, const QString& chiave, QWidget* area)
{
    for (int k = 0; k < 6; ++k)
        if (chiave == QLatin1String(kColonneIndirizzo[k])) {
            etichette[k] = valoreSolaLettura(area);
            etichette[k]->setObjectName(QStringLiteral("Label") + chiave);
            return etichette[k];
        }
    return nullptr;
}

// The deadline is computed and not typed, so both pages show it in a box of this kind, outside the
// data binding.
QLineEdit* scadenza(QWidget* area)
{
    auto* e = new QLineEdit(area);
    e->setObjectName(QStringLiteral("EditScadRev"));
    e->setReadOnly(true);
    ColoreSolaLettura(e);
    return e;
}

} // namespace

// The page shows the current row of the list through SourceVeicoli, whose data set is attached
// later by Inizializzazione. Its widgets are created inside the callback given to disponiCampi, so
// they come into being in the order of kPosti.
TFrameVeicoliMEdit1::TFrameVeicoliMEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("FrameVeicoliMEdit1"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    const QList<QPushButton*> comandi = AggiungiPulsanti(
        {QStringLiteral("&Ricerche"), QStringLiteral("&Stampa"), QStringLiteral("S&torico"), QStringLiteral("Ritorna &Z")});
    // The indexes follow the order of the captions passed to AggiungiPulsanti; inserting a caption
    // in the middle shifts the ones after it.
    ButtonRicerche = comandi[0];
    ButtonStampa = comandi[1];
    ButtonStorico = comandi[2];
    ButtonRitorna = comandi[3];
    // Shown just when a caller asks for it through AbilitaRitorno.
    ButtonRitorna->hide();

    QWidget* a = AreaCampi;
    // Created before the layout runs, because the callback below merely hands this pointer over.
    EditScadRev = scadenza(a);
    const QStringList caselle = {QStringLiteral("VETTURANUOVA"), QStringLiteral("VETTURAIMPORTAZIONE"),
                                 QStringLiteral("GARANTITA")};
    const QStringList testiCaselle = {QStringLiteral("Vettura nuova"), QStringLiteral("Vettura d'importazione"),
                                      QStringLiteral("Garanzia")};
    disponiCampi(
        LayoutCampi, a,
        [&](const QString& chiave) -> QWidget* {
            if (QLabel* l = indirizzo(LabelIndirizzo, chiave, a)) return l;
            if (chiave == QLatin1String("SCADREV")) return EditScadRev;
            // The position in `caselle` also picks the text in `testiCaselle`, so the two lists
            // must be kept in step. For GARANTITA k is 2, which gives "Garanzia".
            if (const int k = int(caselle.indexOf(chiave)); k >= 0) {
                auto* c = new plat::DBCheckBox(testiCaselle[k], a);
                c->setDataSource(&SourceVeicoli);
                c->setDataField(chiave);
                c->setReadOnly(true);
                c->setObjectName(QStringLiteral("DB") + chiave);
                return c;
            }
            if (chiave == QLatin1String("NOTE")) {
                auto* note = new plat::DBMemo(a);
                note->setObjectName(QStringLiteral("DBNOTE"));
                note->setDataSource(&SourceVeicoli);
                note->setDataField(chiave);
                note->setReadOnly(true);
                note->setMaximumHeight(60);
                ColoreSolaLettura(note);
                return note;
            }
            // Whatever is neither an address column, the deadline, a check box nor the notes ends
            // up as a read-only box bound to the column named by its key.
            return CampoSolaLettura(a, &SourceVeicoli, chiave);
        },
        {}, LabelInfo);
    QGridLayout* g = LayoutCampi;
    LabelControlloRevisione = etichetta(QStringLiteral("Controllo Revisione"), a);
    LabelControlloRevisione->setObjectName(QStringLiteral("LabelControlloRevisione"));
    LabelControlloRevisione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelControlloRevisione->hide();
    g->addWidget(LabelControlloRevisione, kRigaScadenza, 2, 1, 2);
    ButtonPdfLibretto = new QPushButton(QStringLiteral("PDF Libr."), a);
    ButtonVykPhoto = new QPushButton(QStringLiteral("VykPhoto"), a);
    g->addWidget(ButtonPdfLibretto, kRigaScadenza, 4);
    g->addWidget(ButtonVykPhoto, kRigaScadenza, 5);
    ImageQRCode = new QLabel(a);
    ImageQRCode->setObjectName(QStringLiteral("ImageQRCode"));
    ImageQRCode->setFixedSize(120, 120);
    ImageQRCode->setAlignment(Qt::AlignCenter);
    g->addWidget(ImageQRCode, 0, 6, 4, 1, Qt::AlignTop | Qt::AlignRight);
}

// Consultazione and EditazioneDisabilitata narrow what `on` grants. A window opened for
// consultation loses new, edit, delete and search but can still close, print, show the history and
// open the PDF; one with editing disabled keeps the search as well.
void TFrameVeicoliMEdit1::AbilitaControlli(bool on)
{
    const bool modifica = on && !Consultazione && !EditazioneDisabilitata;
    for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina}) p->setEnabled(modifica);
    ButtonRicerche->setEnabled(on && !Consultazione);
    for (QPushButton* p : {ButtonChiudi, ButtonStampa, ButtonStorico, ButtonRitorna, ButtonPdfLibretto, ButtonVykPhoto})
        p->setEnabled(on);
    // The refresh button can be absent on this page, hence the test for null.
    if (ButtonAggiorna) ButtonAggiorna->setEnabled(on);
}

// ---------------------------------------------------------------- edit frame

TFrameVeicoliMEdit2::TFrameVeicoliMEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameVeicoliMEdit2"));
    for (QPushButton* p : {ButtonMemorizza, ButtonAnnulla}) p->setFixedWidth(100);
    QWidget* a = AreaCampi;
    EditCodiceVeicolo = campo(a, "EditCodiceVeicolo", 10);
    // The code is the key of the row being written and is filled in by code; Memorizza uses it in
    // the WHERE clause and does not list it among the columns to update.
    EditCodiceVeicolo->setReadOnly(true);
    ColoreSolaLettura(EditCodiceVeicolo);
    EditCodiceCliente = campo(a, "EditCodiceCliente", 10);
    EditRagSoc = campo(a, "EditRagSoc", 64);
    EditCodiceContratto = campo(a, "EditCodiceContratto", 10);
    CheckVetturaNuova = new QCheckBox(QStringLiteral("Vettura nuova"), a);
    CheckVetturaImportazione = new QCheckBox(QStringLiteral("Vettura d'importazione"), a);
    CheckGarantita = new QCheckBox(QStringLiteral("Garanzia"), a);
    EditMarca = campo(a, "EditMarca", 15);
    EditModello = campo(a, "EditModello", 15);
    EditVersione = campo(a, "EditVersione", 15);
    EditTarga = campo(a, "EditTarga", 15);
    EditTelaio = campo(a, "EditTelaio", 20);
    EditPdfLibretto = campo(a, "EditPdfLibretto", 255);
    // Read-only so that the value can come just from the file choice, which keeps it relative to
    // the configured folder, or be emptied by the X button.
    EditPdfLibretto->setReadOnly(true);
    ColoreSolaLettura(EditPdfLibretto);
    EditDataImmatricolazione = campo(a, "EditDataImmatricolazione", 10);
    EditTipoMotore = campo(a, "EditTipoMotore", 15);
    EditColore = campo(a, "EditColore", 15);
    EditUltimaRevInt = campo(a, "EditUltimaRevInt", 10);
    EditUltimaRevEst = campo(a, "EditUltimaRevEst", 10);
    EditScadRevMan = campo(a, "EditScadRevMan", 10);
    EditDataInizioGaranzia = campo(a, "EditDataInizioGaranzia", 10);
    EditDurataGaranzia = campo(a, "EditDurataGaranzia", 9);
    EditDataAcquisto = campo(a, "EditDataAcquisto", 10);
    // The temporary Latin-1 text lives until the end of the whole statement, long enough for campo
    // to copy the name out of it.
    for (int k = 0; k < 5; ++k) EditInfo[k] = campo(a, QStringLiteral("EditInfo%1").arg(k + 1).toLatin1().constData(), 32);
    MemoNote = new QPlainTextEdit(a);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setMaximumHeight(60);
    EditScadRev = scadenza(a);
    ButtonCliente = new QPushButton(QStringLiteral("Cliente"), a);
    ButtonEditaCliente = new QPushButton(QStringLiteral("Edita Cliente"), a);
    ButtonPdfLibretto = new QPushButton(QStringLiteral("PDF Libr."), a);
    ButtonCancellaPdf = new QPushButton(QStringLiteral("X"), a);
    ButtonCancellaPdf->setFixedWidth(28);
    // The map copies the pointers as they are now, so it has to be built after the widgets exist.
    // The address columns are missing on purpose of the callback below, which serves them first
    // through indirizzo; a key of kPosti found in neither place is left off the page.
    const std::map<QString, QWidget*> campi = {
        {QStringLiteral("CODICEVEICOLO"), EditCodiceVeicolo}, {QStringLiteral("CODICECONTRATTO"), EditCodiceContratto},
        {QStringLiteral("VETTURANUOVA"), CheckVetturaNuova}, {QStringLiteral("VETTURAIMPORTAZIONE"), CheckVetturaImportazione},
        {QStringLiteral("CODICECLIENTE"), EditCodiceCliente}, {QStringLiteral("RAGSOC"), EditRagSoc},
        {QStringLiteral("MARCA"), EditMarca}, {QStringLiteral("MODELLO"), EditModello},
        {QStringLiteral("VERSIONE"), EditVersione}, {QStringLiteral("TARGA"), EditTarga},
        {QStringLiteral("TELAIO"), EditTelaio}, {QStringLiteral("DATAIMMATRICOLAZIONE"), EditDataImmatricolazione},
        {QStringLiteral("TIPOMOTORE"), EditTipoMotore}, {QStringLiteral("COLORE"), EditColore},
        {QStringLiteral("ULTIMAREVINT"), EditUltimaRevInt}, {QStringLiteral("ULTIMAREVEST"), EditUltimaRevEst},
        {QStringLiteral("SCADREVMAN"), EditScadRevMan}, {QStringLiteral("DATAINIZIOGARANZIA"), EditDataInizioGaranzia},
        {QStringLiteral("DURATAGARANZIA"), EditDurataGaranzia}, {QStringLiteral("GARANTITA"), CheckGarantita},
        {QStringLiteral("DATAACQUISTO"), EditDataAcquisto}, {QStringLiteral("INFO1"), EditInfo[0]},
        {QStringLiteral("INFO2"), EditInfo[1]}, {QStringLiteral("INFO3"), EditInfo[2]},
        {QStringLiteral("INFO4"), EditInfo[3]}, {QStringLiteral("INFO5"), EditInfo[4]},
        {QStringLiteral("PDFLIBRETTO"), EditPdfLibretto}, {QStringLiteral("NOTE"), MemoNote},
        {QStringLiteral("SCADREV"), EditScadRev}};
    disponiCampi(
        LayoutCampi, a,
        [&](const QString& chiave) -> QWidget* {
            if (QLabel* l = indirizzo(LabelIndirizzo, chiave, a)) return l;
            const auto it = campi.find(chiave);
            return it == campi.end() ? nullptr : it->second;
        },
        [&](const QString& chiave) -> QWidget* {
            // The customer code has a button in the place of its caption; null for the other keys
            // makes disponiCampi create a plain label.
            return chiave == QLatin1String("CODICECLIENTE") ? ButtonCliente : nullptr;
        },
        LabelInfo);
    QGridLayout* g = LayoutCampi;
    g->addWidget(ButtonEditaCliente, 1, 5);
    g->addWidget(ButtonPdfLibretto, 12, 4);
    g->addWidget(ButtonCancellaPdf, 12, 5, Qt::AlignLeft);
    g->setRowStretch(kRigaScadenza + 1, 1);
    // This empties the box alone: the column becomes NULL when the vehicle is stored, and the file
    // on disk is not touched.
    connect(ButtonCancellaPdf, &QPushButton::clicked, EditPdfLibretto, &QLineEdit::clear);
}

// Brings the page back to blank before a new vehicle or another row is loaded. The edit boxes are
// found by type, so a new one is covered without a change here, whereas a new check box, memo or
// label has to be added by hand.
void TFrameVeicoliMEdit2::Pulisci()
{
    for (QLineEdit* e : AreaCampi->findChildren<QLineEdit*>()) e->clear();
    for (QCheckBox* c : {CheckVetturaNuova, CheckVetturaImportazione, CheckGarantita}) c->setChecked(false);
    MemoNote->clear();
    for (QLabel* l : LabelIndirizzo) l->clear();
    // With an empty starting value, the first customer code typed for a new vehicle counts as a
    // change and triggers the look-up of the name.
    CodiceClienteIniziale.clear();
}

// The values are given by position, so their order has to follow the members of TCampiDataVeicolo.
// They are the raw texts, untrimmed, as the user typed them.
TCampiDataVeicolo TFrameVeicoliMEdit2::CampiDaVerificare() const
{
    return {EditCodiceCliente->text(),   EditDataImmatricolazione->text(), EditUltimaRevInt->text(),
            EditUltimaRevEst->text(),    EditScadRevMan->text(),           EditDataInizioGaranzia->text(),
            EditDurataGaranzia->text(), EditDataAcquisto->text()};
}

// ---------------------------------------------------------------- search frame

TFrameVeicoliMRicerche::TFrameVeicoliMRicerche(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameVeicoliMRicerche"));
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* g = new QGridLayout;
    int r = 0;
    // Places one criterion and moves on, two to a line. `e` is a reference to the member pointer,
    // so the call also fills that member. The fifth criterion has r = 4 and lands on row 2,
    // columns 0 and 1; the sixth has r = 5 and lands on the same row, columns 2 and 3.
    auto riga = [&](const char* didascalia, QLineEdit*& e, const char* nome, int lunghezza) {
        e = campo(this, nome, lunghezza);
        auto* b = EtichettaPulsante(QString::fromUtf8(didascalia), e, this);
        g->addWidget(b, r / 2, (r % 2) * 2);
        g->addWidget(e, r / 2, (r % 2) * 2 + 1);
        ++r;
    };
    riga("&1. Codice veicolo", EditCodiceVeicolo, "EditCodiceVeicolo", 10);
    riga("&2. Marca", EditMarca, "EditMarca", 15);
    riga("&3. Modello", EditModello, "EditModello", 15);
    riga("&4. Targa", EditTarga, "EditTarga", 15);
    riga("&5. Contratto", EditContratto, "EditContratto", 10);
    riga("&6. Codice cliente", EditCodiceCliente, "EditCodiceCliente", 10);
    riga("&7. Rag. sociale", EditRagSoc, "EditRagSoc", 64);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    alto->addLayout(g, 1);
    auto* comandi = new QVBoxLayout;
    ButtonAttivaSel = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAnnullaSel = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) {
        b->setFixedWidth(100);
        comandi->addWidget(b);
    }
    comandi->addStretch();
    alto->addLayout(comandi);
    v->addLayout(alto);
    InvioAttivaPulsante(ButtonAttivaSel,
                        {EditCodiceVeicolo, EditMarca, EditModello, EditTarga, EditContratto, EditCodiceCliente, EditRagSoc});
    PanelRevisione = new QWidget(this);
    PanelRevisione->setObjectName(QStringLiteral("PanelRevisione"));
    auto* pr = new QHBoxLayout(PanelRevisione);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->addWidget(etichetta(QStringLiteral("Scadenza revisione"), PanelRevisione));
    EditScadRev = new QLineEdit(PanelRevisione);
    EditScadRev->setObjectName(QStringLiteral("EditScadRev"));
    EditScadRev->setReadOnly(true);
    ColoreSolaLettura(EditScadRev);
    EditScadRev->setFixedWidth(160);
    pr->addWidget(EditScadRev);
    LabelControlloRevisione = etichetta(QStringLiteral("Controllo Revisione"), PanelRevisione);
    LabelControlloRevisione->setObjectName(QStringLiteral("LabelControlloRevisione"));
    LabelControlloRevisione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelControlloRevisione->hide();
    pr->addWidget(LabelControlloRevisione);
    pr->addStretch();
    // Stays hidden unless Inizializzazione finds the setting that asks for it. The values inside
    // are kept up to date in either case.
    PanelRevisione->hide();
    v->addWidget(PanelRevisione);
    // An empty holder: the grid belongs to the window and is moved in here by mettiGriglia while
    // the search page is visible.
    AreaGriglia = new QWidget(this);
    auto* ag = new QVBoxLayout(AreaGriglia);
    ag->setContentsMargins(0, 0, 0, 0);
    v->addWidget(AreaGriglia, 1);
}

// Given by position, in the order of the members of TCriteriVeicoli, and without trimming.
TCriteriVeicoli TFrameVeicoliMRicerche::Criteri() const
{
    return {EditCodiceVeicolo->text(), EditMarca->text(),         EditModello->text(), EditTarga->text(),
            EditContratto->text(),     EditCodiceCliente->text(), EditRagSoc->text()};
}

void TFrameVeicoliMRicerche::AnnullaCriteriDiRicerca()
{
    for (QLineEdit* e :
         {EditCodiceVeicolo, EditMarca, EditModello, EditTarga, EditContratto, EditCodiceCliente, EditRagSoc})
        e->clear();
}

void TFrameVeicoliMRicerche::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) b->setEnabled(on);
}

// ---------------------------------------------------------------- window

TVeicoliMForm::FunzioneSceltaPdf& TVeicoliMForm::SceltaFilePdf()
{
    static FunzioneSceltaPdf f = [](QWidget* padre, const QString& cartella) {
        return QFileDialog::getOpenFileName(padre, QStringLiteral("Selezione PDF"), cartella,
                                            QStringLiteral("File PDF (*.pdf)"));
    };
    return f;
}

// Opens the window with a data module of its own, held in a slot allocated on the heap.
// slotProprio_ remembers that slot, and it is what tells the destructor to free both the module
// and the slot.
TVeicoliMForm::TVeicoliMForm(QWidget* owner, TTabXForm** slotContesto)
    : TFinestraRegistro(new TDataModuleBase*(new TDataModuleAutoM(slotContesto)), owner), StatoInterfaccia(Modo),
      CodiceVeicolo(Codice), QueryVeicoli(QueryLista), SourceVeicoli(SourceLista)
{
    slotProprio_ = SlotDataModule;
    costruisci();
}

// Works on a data module that belongs to the caller. slotProprio_ is not assigned here, so the
// module outlives the window.
TVeicoliMForm::TVeicoliMForm(TDataModuleBase** slotDataModule)
    : TFinestraRegistro(slotDataModule, nullptr), StatoInterfaccia(Modo), CodiceVeicolo(Codice),
      QueryVeicoli(QueryLista), SourceVeicoli(SourceLista)
{
    costruisci();
}

// Takes things apart from the outside in: first the grid lets go of its source, then the query is
// closed, then the detail page loses its data set. Leaving the widgets attached would have them
// react to a query that is closing.
TVeicoliMForm::~TVeicoliMForm()
{
    Griglia->SetSorgenteDati(nullptr);
    // Removed before the close, so that the handler does not run on a window that is half
    // destroyed.
    QueryLista.beforeClose = nullptr;
    QueryLista.close();
    FrameVeicoliMEdit1->SourceVeicoli.setDataSet(nullptr);
    if (slotProprio_) {
        // The second transaction is ended while the data module is still there; only then are the
        // module and its slot freed.
        Transazione2.forceEnd();
        delete *slotProprio_;
        delete slotProprio_;
        // The base destructor still runs after this one, and must not find a pointer to the freed
        // slot.
        SlotDataModule = nullptr;
    }
}

// Shared by both constructors. The names, situations and texts at the top configure the base class
// and must be in place before Inizializzazione starts the list.
void TVeicoliMForm::costruisci()
{
    setObjectName(QStringLiteral("VeicoliMForm"));
    Tabella = QStringLiteral("VEICOLI");
    CampoChiave = QStringLiteral("CODICEVEICOLO");
    CodiceProgetto = TDataModuleAutoM::CodiceProgetto;
    CodiceSituazione = TDataModuleAutoM::SitFormVeicoli;
    SituazioneGriglia = TDataModuleAutoM::SitGrigliaVeicoli;
    TestoInUso = QStringLiteral(
        "Attenzione: il veicolo selezionato è in uso da parte di un altro utente o è già stato eliminato");
    TestoCodiceInUso = QStringLiteral("Il codice inserito è già stato usato");
    TestoConfermaEliminazione = QStringLiteral("Confermare l'eliminazione del veicolo?");
    Colonne.SettaEtichetta(QStringLiteral("CODICEVEICOLO"), QStringLiteral("Codice veicolo"));
    Colonne.SettaEtichetta(QStringLiteral("CODICECLIENTE"), QStringLiteral("Cliente"));
    Colonne.SettaEtichetta(QStringLiteral("RAGSOC"), QStringLiteral("Rag. sociale"));

    // Relies on the base class having given the window a vertical box layout; the cast is not
    // checked.
    auto* radice = static_cast<QVBoxLayout*>(layout());
    // removeWidget takes the two out of the layout without deleting them. NoteBook is put into the
    // first page just below, while the grid stays unplaced until mettiGriglia gives it a holder.
    radice->removeWidget(NoteBook);
    radice->removeWidget(Griglia);
    // The order in which pages are added fixes their numbers, used as bare integers elsewhere: 0
    // is the detail or edit page with the grid, 1 the search, 2 the history.
    NotebookVeicoli = new QStackedWidget(this);
    NotebookVeicoli->setObjectName(QStringLiteral("NotebookVeicoli"));
    auto* pagina1 = new QWidget(NotebookVeicoli);
    pagina1->setObjectName(QStringLiteral("Pagina1"));
    auto* p1 = new QVBoxLayout(pagina1);
    p1->setContentsMargins(0, 0, 0, 0);
    NoteBook->setObjectName(QStringLiteral("NotebookEdit"));
    p1->addWidget(NoteBook);
    auto* panelGriglia = new QWidget(pagina1);
    panelGriglia->setObjectName(QStringLiteral("PanelGrigliaPagina1"));
    auto* pg = new QVBoxLayout(panelGriglia);
    pg->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(panelGriglia, 1);
    NotebookVeicoli->addWidget(pagina1);
    FrameVeicoliMRicerche = new TFrameVeicoliMRicerche(NotebookVeicoli);
    NotebookVeicoli->addWidget(FrameVeicoliMRicerche);
    PaginaStorico = new QWidget(NotebookVeicoli);
    PaginaStorico->setObjectName(QStringLiteral("Storico"));
    auto* ps = new QVBoxLayout(PaginaStorico);
    ps->setContentsMargins(0, 0, 0, 0);
    FrameVeicoliMStorico = new TFrameVeicoliMStorico(PaginaStorico);
    ps->addWidget(FrameVeicoliMStorico);
    NotebookVeicoli->addWidget(PaginaStorico);
    radice->addWidget(NotebookVeicoli, 1);
    AggiungiPannelloSelezione(radice, true);

    FrameVeicoliMEdit1 = new TFrameVeicoliMEdit1(this);
    FrameVeicoliMEdit2 = new TFrameVeicoliMEdit2(this);
    // The base class works through these two pointers, and paginaCambiata does nothing until both
    // are set.
    Frame1 = FrameVeicoliMEdit1;
    Frame2 = FrameVeicoliMEdit2;

    TFrameVeicoliMEdit1* f1 = FrameVeicoliMEdit1;
    TFrameVeicoliMEdit2* f2 = FrameVeicoliMEdit2;
    TFrameVeicoliMRicerche* fr = FrameVeicoliMRicerche;
    connect(f1->ButtonRicerche, &QPushButton::clicked, this, [this] { RicercheClick(); });
    connect(f1->ButtonStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(f1->ButtonStorico, &QPushButton::clicked, this, [this] { StoricoClick(); });
    connect(f1->ButtonRitorna, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    connect(f1->ButtonPdfLibretto, &QPushButton::clicked, this, [this] { PdfLibrettoApriClick(); });
    connect(f1->ButtonVykPhoto, &QPushButton::clicked, this, [this] { VykPhotoClick(); });
    connect(f2->ButtonPdfLibretto, &QPushButton::clicked, this, [this] { PdfLibrettoScegliClick(); });
    connect(f2->ButtonCliente, &QPushButton::clicked, this, [this] { ClienteClick(); });
    connect(f2->ButtonEditaCliente, &QPushButton::clicked, this, [this] { EditaClienteClick(); });
    // editingFinished also fires when the box merely loses the focus. Comparing with the starting
    // code keeps a visit without changes from replacing a company name that was typed by hand.
    connect(f2->EditCodiceCliente, &QLineEdit::editingFinished, this, [this] {
        if (Modo != 0 && FrameVeicoliMEdit2->EditCodiceCliente->text() != FrameVeicoliMEdit2->CodiceClienteIniziale)
            AgganciaCliente();
    });
    connect(fr->ButtonAttivaSel, &QPushButton::clicked, this, [this] { AttivaSelClick(); });
    connect(fr->ButtonAnnullaSel, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(fr->ButtonRitorna, &QPushButton::clicked, this, [this] { RicercheRitornaClick(); });
    connect(fr->ButtonChiudi, &QPushButton::clicked, this, [this] { RicercheChiudiClick(); });
    // Both stacks lead to the same method, since the controls to enable depend on the outer page
    // and, on page 0, on whether NoteBook shows the detail or the edit page.
    connect(NotebookVeicoli, &QStackedWidget::currentChanged, this, [this] { paginaCambiata(); });
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this] { paginaCambiata(); });
    // The owner's address follows the typed code after a pause.
    CollegaDecodifica(f1->TimerCliente, 400, this,
                      [this] { mostraIndirizzo(FrameVeicoliMEdit1->LabelIndirizzo, QueryLista.active() && !QueryLista.isEmpty()
                                                                   ? QueryLista.fieldByName(QStringLiteral("CODICECLIENTE")).asString()
                                                                   : QString()); });
    CollegaDecodifica(f2->TimerCliente, 400, this,
                      [this] { mostraIndirizzo(FrameVeicoliMEdit2->LabelIndirizzo, FrameVeicoliMEdit2->EditCodiceCliente->text()); });
    // The old address is cleared at once, so that it never stands beside a different code while
    // the pause runs.
    connect(f2->EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        for (QLabel* l : FrameVeicoliMEdit2->LabelIndirizzo) l->clear();
        RiavviaDecodifica(FrameVeicoliMEdit2->TimerCliente);
    });
    connect(&f1->SourceVeicoli, &plat::DataSource::scrolled, this, [this] { rigaCambiata(); });
    // A negative argument means that no single field is named, and the derived values are
    // recomputed; a change to one field is ignored.
    connect(&f1->SourceVeicoli, &plat::DataSource::dataChanged, this, [this](int c) {
        if (c < 0) rigaCambiata();
    });

    resize(1000, 760);
    Inizializzazione();
}

// Second half of the construction, once the widgets and connections exist. It attaches the list,
// applies the settings of the context and of TabX, prepares the history page, and at the end
// starts the registry and brings the visible state into line.
void TVeicoliMForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/AUTO.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCaption(QStringLiteral("Gestione veicoli - Ditta: ") + ctx->Ditta + QStringLiteral(" - Utente: ") +
               ctx->NomeUtente);
    FrameVeicoliMEdit1->SourceVeicoli.setDataSet(&QueryLista);
    // The layout of the history print, in the program's report folder unless set.
    if (ctx->GetV(QStringLiteral("StoricoFattRicevLST")).isEmpty()) {
        const QString lst = plat::withTrailingSeparator(ctx->GetV(QStringLiteral("BinDir"))) + QStringLiteral("Report/STOFTRIC.LST");
        // SetV answering false is taken to mean that the variable is not there yet, and it is then
        // inserted with the same value.
        if (!ctx->SetV(QStringLiteral("StoricoFattRicevLST"), lst))
            ctx->Inserisci(QStringLiteral("LST"), QStringLiteral("StoricoFattRicevLST"), QString(), lst, QString(), QString(),
                           QString(), QString(), QString::number(ctx->GetNumUser()));
    }
    std::map<QString, QString> info = ctx->ValoriTabX({QStringLiteral("PersInfo1"), QStringLiteral("PersInfo2"),
                                                       QStringLiteral("PersInfo3"), QStringLiteral("PersInfo4"),
                                                       QStringLiteral("PersInfo5")});
    for (int k = 0; k < 5; ++k) {
        // The lookup with [] yields an empty text for a setting that was not returned, so a
        // missing caption and an empty one are treated alike: the default "Info 1" to "Info 5"
        // stays.
        const QString t = info[QStringLiteral("PersInfo%1").arg(k + 1)];
        if (t.isEmpty()) continue;
        FrameVeicoliMEdit1->LabelInfo[k]->setText(t);
        FrameVeicoliMEdit2->LabelInfo[k]->setText(t);
    }
    FrameVeicoliMRicerche->PanelRevisione->setVisible(
        ctx->ValoreTabX(QStringLiteral("InfoRevisioniRVeicoli"), false) == QLatin1String("1"));
    // The history page needs the vehicle list and the data module before Inizializza, so these two
    // assignments come first.
    FrameVeicoliMStorico->Veicoli = &QueryLista;
    FrameVeicoliMStorico->Modulo = DM();
    FrameVeicoliMStorico->Inizializza();
    // ModoRitorno is read at the click and not now, because the look-up methods set it after
    // construction.
    connect(FrameVeicoliMStorico->ButtonChiudi, &QPushButton::clicked, this, [this] {
        if (ModoRitorno) setModalResult(plat::mrCancel);
        else NotebookVeicoli->setCurrentIndex(0);
    });
    InizializzaRegistro();
    // Called outright because the next line emits no signal when page 0 is already current;
    // without these calls the grid would have no holder and the controls would keep their initial
    // state.
    mettiGriglia(0);
    NotebookVeicoli->setCurrentIndex(0);
    paginaCambiata();
    rigaCambiata();
}

// Turns the search criteria into the list's SQL, with the typed values passed as parameters. The
// summary of the selection is shown just while a selection is active.
void TVeicoliMForm::PreparaIstruzioneLista()
{
    const TSelezioneVeicoli s = TDataModuleAutoM::SelezioneVeicoli(FrameVeicoliMRicerche->Criteri(), SelezioneAttiva());
    ImpostaIstruzione(QueryLista, s.Sql, ParametriSql(s.Parametri.begin(), s.Parametri.end()));
    EditSelezione->setText(SelezioneAttiva() ? s.Riepilogo : QString());
    // The grid gets the statement, cut into lines, before it loads its saved appearance.
    Griglia->SQLIniziale = s.Sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

// ---------------------------------------------------------------- look-up protocol

void TVeicoliMForm::SettaPerRicerca()
{
    ModoRitorno = true;
    RicercheClick();
}

// `on` governs the button alone; the window returns a result to its caller either way.
void TVeicoliMForm::AbilitaRitorno(bool on)
{
    ModoRitorno = true;
    FrameVeicoliMEdit1->ButtonRitorna->setVisible(on);
}

// Leaves a single criterion, runs the selection and tells whether any vehicle was found. The
// filter stays active afterwards, so the caller goes on with the reduced list.
bool TVeicoliMForm::filtraSu(QLineEdit* criterio, const QString& testo)
{
    FrameVeicoliMRicerche->AnnullaCriteriDiRicerca();
    criterio->setText(testo);
    AttivaSelClick();
    return !ListaVuota();
}

// Finds the vehicle through the list filter and starts editing it. An unknown code returns false
// before ModoRitorno is set. The answer true means the vehicle was found; it does not tell whether
// EditClick really entered the edit, which can be refused to a user without the right.
bool TVeicoliMForm::SettaPerEditazione(const QString& codice)
{
    if (!filtraSu(FrameVeicoliMRicerche->EditCodiceVeicolo, codice)) return false;
    ModoRitorno = true;
    NotebookVeicoli->setCurrentIndex(0);
    EditClick();
    return true;
}

// Consultation is a flag on the detail page, read by AbilitaControlli, so paginaCambiata is called
// to apply it. Here the list is not filtered: the window just moves to the row with that key.
bool TVeicoliMForm::SettaPerConsultazione(const QString& codice)
{
    ModoRitorno = true;
    FrameVeicoliMEdit1->Consultazione = true;
    paginaCambiata();
    return PosizionaSuChiave(codice);
}

bool TVeicoliMForm::SettaFiltroPerCliente(const QString& codiceCliente)
{
    if (!filtraSu(FrameVeicoliMRicerche->EditCodiceCliente, codiceCliente)) return false;
    ModoRitorno = true;
    return true;
}

// Chosen over the overload that takes a const text when the argument is a modifiable QString.
// NuovoClick may end without an insertion, and Modo other than 1 is how that is noticed; `codice`
// is then left as it was.
bool TVeicoliMForm::SettaPerInserimento(QString& codice)
{
    NuovoClick();
    if (Modo != 1) return false;
    codice = Codice;
    ModoRitorno = true;
    return true;
}

// The flag is set before the controls are recomputed, otherwise new, edit and delete would stay
// enabled.
void TVeicoliMForm::DisabilitaEditazione()
{
    FrameVeicoliMEdit1->EditazioneDisabilitata = true;
    TFinestraRegistro::DisabilitaEditazione();
    paginaCambiata();
}

// ---------------------------------------------------------------- pages

void TVeicoliMForm::mettiGriglia(int pagina)
{
    SpostaGriglia(pagina == 1 ? FrameVeicoliMRicerche->AreaGriglia
                              : NotebookVeicoli->widget(0)->findChild<QWidget*>(QStringLiteral("PanelGrigliaPagina1")));
}

void TVeicoliMForm::paginaCambiata()
{
    if (!Frame1 || !Frame2) return;
    const int p = NotebookVeicoli->currentIndex();
    // All panels are switched off first and then the visible one is switched on, so no more than
    // one is enabled at a time. On page 2 the grid stays where it was.
    Frame1->AbilitaControlli(false);
    Frame2->AbilitaControlli(false);
    FrameVeicoliMRicerche->AbilitaControlli(false);
    if (FrameVeicoliMStorico) FrameVeicoliMStorico->AbilitaControlli(false);
    if (p == 0) {
        if (NoteBook->currentIndex() == 0) Frame1->AbilitaControlli(true);
        else Frame2->AbilitaControlli(true);
        mettiGriglia(0);
    } else if (p == 1) {
        FrameVeicoliMRicerche->AbilitaControlli(true);
        mettiGriglia(1);
    } else if (FrameVeicoliMStorico) {
        FrameVeicoliMStorico->AbilitaControlli(true);
    }
}

// The base method runs first because it sets the mode and the inner page on which paginaCambiata
// bases its choice.
void TVeicoliMForm::SettaggioInterfaccia(int modo)
{
    TFinestraRegistro::SettaggioInterfaccia(modo);
    paginaCambiata();
}

// Gathers what depends on the current row but is not bound to a column. The deadline and the QR
// code are computed at once from the row, while the address needs a query and waits for the timer.
void TVeicoliMForm::rigaCambiata()
{
    CalcolaScadenzaRevisione();
    UpdateQRCode();
    RiavviaDecodifica(FrameVeicoliMEdit1->TimerCliente);
    for (QLabel* l : FrameVeicoliMEdit1->LabelIndirizzo) l->clear();
}

void TVeicoliMForm::mostraIndirizzo(QLabel* const* etichette, const QString& codice)
{
    if (!Contesto()) return;
    const QStringList v = LeggiIndirizzoCliente(Contesto()->IBDatabase1, codice);
    for (int k = 0; k < 6; ++k) etichette[k]->setText(v.value(k));
}

// Shows two deadlines for the same row: the detail page follows the extraction type set in the
// data module, the search page follows its own rule. They can therefore differ for one vehicle.
void TVeicoliMForm::CalcolaScadenzaRevisione()
{
    TFrameVeicoliMEdit1* f1 = FrameVeicoliMEdit1;
    TFrameVeicoliMRicerche* fr = FrameVeicoliMRicerche;
    if (ListaVuota()) {
        for (QLineEdit* e : {f1->EditScadRev, fr->EditScadRev}) e->clear();
        f1->LabelControlloRevisione->hide();
        fr->LabelControlloRevisione->hide();
        return;
    }
    TInfoRevisioneCalc i;
    // A NULL column becomes a null QDate, so a missing date is not mistaken for a real one.
    auto data = [&](const char* c) {
        const plat::Field& f = QueryLista.fieldByName(QLatin1String(c));
        return f.isNull() ? QDate() : f.asDate();
    };
    i.DataImmatricolazione = data("DATAIMMATRICOLAZIONE");
    i.UltimaRevInt = data("ULTIMAREVINT");
    i.UltimaRevEst = data("ULTIMAREVEST");
    i.ScadRevMan = data("SCADREVMAN");
    i.Note = QueryLista.fieldByName(QStringLiteral("NOTE")).asString();
    // Taken once, so that both warnings are judged against the same day even if midnight passes in
    // between.
    const QDate oggi = QDate::currentDate();
    // Fills in i.Scadenza, which the next two lines read; the calls may not be swapped.
    TDataModuleAutoM::CalcolaInfoRevisione(i, DM()->TipoEstrazioneRevisione());
    f1->EditScadRev->setText(TDataModuleAutoM::TestoScadenza(i.Scadenza));
    f1->LabelControlloRevisione->setVisible(TDataModuleAutoM::ControlloRevisione(i.Scadenza, oggi));
    // The search page always uses the latest of every date.
    const QDate r1 = TDataModuleAutoM::DataScadenzaRevisione(i);
    fr->EditScadRev->setText(TDataModuleAutoM::TestoScadenza(r1));
    fr->LabelControlloRevisione->setVisible(TDataModuleAutoM::ControlloRevisione(r1, oggi));
}

void TVeicoliMForm::UpdateQRCode()
{
    const QString codice = ListaVuota() ? QString() : QueryLista.fieldByName(CampoChiave).asString();
    if (codice.isEmpty()) {
        testoQR_.clear();
        FrameVeicoliMEdit1->ImageQRCode->clear();
        return;
    }
    // The prefix goes before the vehicle's code, so code "123" is encoded as "AUT123".
    // VykPhotoClick builds its code in the same way, and the two must stay alike.
    testoQR_ = QStringLiteral("AUT") + codice;
    const QImage img = plat::qrImage(testoQR_, 10);
    // Fast scaling picks the nearest pixel and keeps the squares sharp; a smooth one would blur
    // their edges into grey.
    FrameVeicoliMEdit1->ImageQRCode->setPixmap(
        QPixmap::fromImage(img).scaled(FrameVeicoliMEdit1->ImageQRCode->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

// ---------------------------------------------------------------- search page

void TVeicoliMForm::RicercheClick()
{
    if (Modo != 0 || FrameVeicoliMEdit1->Consultazione) return;
    NotebookVeicoli->setCurrentIndex(1);
}

void TVeicoliMForm::AttivaSelClick() { AttivaSelezione(); }

void TVeicoliMForm::AnnullaSelClick()
{
    AnnullaSelezione([this] { FrameVeicoliMRicerche->AnnullaCriteriDiRicerca(); });
}

// The search page ends in two ways: opened as a look-up, it closes the window with mrOk and the
// current row is the result; otherwise it goes back to page 0 with the selection still in force.
// An empty list allows neither.
void TVeicoliMForm::RicercheRitornaClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    if (ModoRitorno) {
        setModalResult(plat::mrOk);
        return;
    }
    NotebookVeicoli->setCurrentIndex(0);
}

// Closing gives up the search: a look-up ends with mrCancel, while the ordinary window drops the
// selection and returns to page 0 with the full list.
void TVeicoliMForm::RicercheChiudiClick()
{
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    AnnullaSelClick();
    NotebookVeicoli->setCurrentIndex(0);
}

// ---------------------------------------------------------------- new, edit, store, cancel

bool TVeicoliMForm::ChiediNuovoCodice(QString& codice)
{
    try {
        return DM()->ChiediCodiceNuovoVeicolo(codice, this);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
}

// Reserves the code by writing a row that holds nothing else. Memorizza issues an UPDATE for new
// vehicles too, so this row must exist before the first store.
bool TVeicoliMForm::InserisciSegnaposto(const QString& codice)
{
    plat::Transaction& tr = Contesto()->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        st.setSql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO) VALUES (:CODICE)"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execute();
        // Makes the row permanent at once while keeping the transaction usable for what follows.
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // A failure of the rollback is swallowed so that the message below still reports the
        // insert's own error.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno durante l'inserimento di un nuovo veicolo:\r") + testo(e));
        return false;
    }
}

// Prepares the edit page for a code already reserved. Pulisci has to come first, since it empties
// the code box along with the others.
void TVeicoliMForm::SettaPerInserimento(const QString& codice)
{
    FrameVeicoliMEdit2->Pulisci();
    FrameVeicoliMEdit2->EditCodiceVeicolo->setText(codice);
}

// Copies the current row of the list into the edit page, so the list has to be open and on the
// wanted row. Flags count as set only when the column reads "1"; NULL or anything else leaves the
// box unticked.
void TVeicoliMForm::SettaPerEditazione()
{
    TFrameVeicoliMEdit2* f = FrameVeicoliMEdit2;
    f->Pulisci();
    auto t = [&](const char* c) { return QueryLista.fieldByName(QLatin1String(c)).asString(); };
    auto d = [&](const char* c) { return testoData(QueryLista.fieldByName(QLatin1String(c))); };
    f->EditCodiceVeicolo->setText(t("CODICEVEICOLO"));
    {
        // With the signals blocked, textChanged does not reach the window; the address timer is
        // therefore started by hand right after.
        const QSignalBlocker b(f->EditCodiceCliente);
        f->EditCodiceCliente->setText(t("CODICECLIENTE"));
    }
    RiavviaDecodifica(f->TimerCliente);
    f->EditRagSoc->setText(t("RAGSOC"));
    f->EditCodiceContratto->setText(t("CODICECONTRATTO"));
    f->CheckVetturaNuova->setChecked(t("VETTURANUOVA") == QLatin1String("1"));
    f->CheckVetturaImportazione->setChecked(t("VETTURAIMPORTAZIONE") == QLatin1String("1"));
    f->CheckGarantita->setChecked(t("GARANTITA") == QLatin1String("1"));
    f->EditMarca->setText(t("MARCA"));
    f->EditModello->setText(t("MODELLO"));
    f->EditVersione->setText(t("VERSIONE"));
    f->EditTarga->setText(t("TARGA"));
    f->EditTelaio->setText(t("TELAIO"));
    f->EditPdfLibretto->setText(t("PDFLIBRETTO"));
    f->EditDataImmatricolazione->setText(d("DATAIMMATRICOLAZIONE"));
    f->EditTipoMotore->setText(t("TIPOMOTORE"));
    f->EditColore->setText(t("COLORE"));
    f->EditUltimaRevInt->setText(d("ULTIMAREVINT"));
    f->EditUltimaRevEst->setText(d("ULTIMAREVEST"));
    f->EditScadRevMan->setText(d("SCADREVMAN"));
    f->EditDataInizioGaranzia->setText(d("DATAINIZIOGARANZIA"));
    f->EditDurataGaranzia->setText(t("DURATAGARANZIA"));
    f->EditDataAcquisto->setText(d("DATAACQUISTO"));
    for (int k = 0; k < 5; ++k) f->EditInfo[k]->setText(t(QStringLiteral("INFO%1").arg(k + 1).toLatin1().constData()));
    f->MemoNote->setPlainText(t("NOTE"));
    // Kept exactly as read: the editingFinished handler compares against it to tell a changed
    // customer code from an untouched one.
    f->CodiceClienteIniziale = t("CODICECLIENTE");
    // A copy of the deadline computed for the stored row. It does not follow the dates while they
    // are being typed.
    f->EditScadRev->setText(FrameVeicoliMEdit1->EditScadRev->text());
}

// Works in three steps: check the texts, turn them into typed values with NULL for empty ones,
// then hand the UPDATE and its values to MemorizzaRiga. A failed check returns false with nothing
// written.
bool TVeicoliMForm::Memorizza(const QString& codice, int modo)
{
    TFrameVeicoliMEdit2* f = FrameVeicoliMEdit2;
    // The field being typed is taken.
    if (focusWidget()) focusNextChild();
    QString messaggio;
    // Runs before the conversions because dataONull does not report a date it cannot read.
    if (!TDataModuleAutoM::VerificaCampiVeicolo(f->CampiDaVerificare(), messaggio)) {
        avviso(messaggio);
        return false;
    }
    auto uno = [](QCheckBox* c) { return QVariant(c->isChecked() ? 1 : 0); };
    bool valido = true;
    const QVariant durata = InteroONull(f->EditDurataGaranzia->text().trimmed(), valido);
    const QString cliente = f->EditCodiceCliente->text().trimmed();
    // Each name is both the column and the parameter, so a new field needs one more entry here and
    // nothing in the SQL below. The computed deadline is not in the list because it is not stored.
    std::vector<std::pair<QString, QVariant>> v = {
        {QStringLiteral("CODICECLIENTE"), cliente.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cliente)},
        {QStringLiteral("RAGSOC"), TestoONull(f->EditRagSoc->text())},
        {QStringLiteral("CODICECONTRATTO"), TestoONull(f->EditCodiceContratto->text())},
        {QStringLiteral("VETTURANUOVA"), uno(f->CheckVetturaNuova)},
        {QStringLiteral("VETTURAIMPORTAZIONE"), uno(f->CheckVetturaImportazione)},
        {QStringLiteral("MARCA"), TestoONull(f->EditMarca->text())},
        {QStringLiteral("MODELLO"), TestoONull(f->EditModello->text())},
        {QStringLiteral("VERSIONE"), TestoONull(f->EditVersione->text())},
        {QStringLiteral("TARGA"), TestoONull(f->EditTarga->text())},
        {QStringLiteral("TELAIO"), TestoONull(f->EditTelaio->text())},
        {QStringLiteral("PDFLIBRETTO"), TestoONull(f->EditPdfLibretto->text())},
        {QStringLiteral("DATAIMMATRICOLAZIONE"), dataONull(f->EditDataImmatricolazione->text())},
        {QStringLiteral("TIPOMOTORE"), TestoONull(f->EditTipoMotore->text())},
        {QStringLiteral("COLORE"), TestoONull(f->EditColore->text())},
        {QStringLiteral("ULTIMAREVINT"), dataONull(f->EditUltimaRevInt->text())},
        {QStringLiteral("ULTIMAREVEST"), dataONull(f->EditUltimaRevEst->text())},
        {QStringLiteral("SCADREVMAN"), dataONull(f->EditScadRevMan->text())},
        {QStringLiteral("DATAINIZIOGARANZIA"), dataONull(f->EditDataInizioGaranzia->text())},
        {QStringLiteral("DURATAGARANZIA"), durata},
        {QStringLiteral("DATAACQUISTO"), dataONull(f->EditDataAcquisto->text())},
    };
    for (int k = 0; k < 5; ++k) v.emplace_back(QStringLiteral("INFO%1").arg(k + 1), TestoONull(f->EditInfo[k]->text()));
    v.emplace_back(QStringLiteral("NOTE"), TestoONull(f->MemoNote->toPlainText()));
    v.emplace_back(QStringLiteral("GARANTITA"), uno(f->CheckGarantita));
    QStringList set;
    // Yields pieces such as "MARCA = :MARCA", joined by commas. The key uses the parameter CODICE,
    // a name that must not be taken by a column in the list.
    for (const auto& [c, x] : v) set << c + QStringLiteral(" = :") + c;
    const QString sql = QStringLiteral("UPDATE VEICOLI SET ") + set.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE CODICEVEICOLO = :CODICE");
    return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella, sql, v, codice, modo, &Colonne,
                         &Transazione2, CampoChiave);
}

// Modo back at 0 after the base call is the sign that the edit has ended. If the store was
// refused, Modo is still set and the window stays open with what was typed.
void TVeicoliMForm::MemorizzaClick()
{
    TFinestraRegistro::MemorizzaClick();
    if (Modo == 0 && ModoRitorno) setModalResult(plat::mrOk);
}

void TVeicoliMForm::AnnullaClick()
{
    // Read before the base call, which may reset Modo; afterwards an edit that was given up could
    // not be told from a click with nothing in progress.
    const bool inCorso = Modo != 0;
    TFinestraRegistro::AnnullaClick();
    if (inCorso && ModoRitorno) setModalResult(plat::mrCancel);
}

// ---------------------------------------------------------------- owner

void TVeicoliMForm::AgganciaCliente()
{
    TFrameVeicoliMEdit2* f = FrameVeicoliMEdit2;
    const QString codice = f->EditCodiceCliente->text().trimmed();
    if (codice.isEmpty()) {
        f->EditRagSoc->clear();
        return;
    }
    try {
        const QString ragSoc = LeggiDescrizione(Contesto()->IBDatabase1,
                                                QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"), codice);
        if (!ragSoc.isEmpty()) f->EditRagSoc->setText(ragSoc);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// Lets the user pick a customer in that window and takes over the code. Nothing changes if the
// window could not be opened or was left without a choice.
void TVeicoliMForm::ClienteClick()
{
    if (Modo == 0) return;
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    try {
        if (!ApriFinestra(Finestre::RicercaCliente, r) || !r.Scelto) return;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    FrameVeicoliMEdit2->EditCodiceCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
    // Needed because setText does not emit editingFinished: it starts the address timer through
    // textChanged, but the company name would stay that of the previous customer.
    AgganciaCliente();
}

// Opens the customer window on the code in the box. With an empty code the user may pick one, and
// no warning follows; a code that was given but not found comes back with Esito false and is
// reported.
void TVeicoliMForm::EditaClienteClick()
{
    if (Modo == 0) return;
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    r.Codice = FrameVeicoliMEdit2->EditCodiceCliente->text().trimmed();
    try {
        if (!ApriFinestra(Finestre::RicercaCliente, r)) return;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (!r.Codice.isEmpty() && !r.Esito) avviso(QStringLiteral("Attenzione: codice cliente inesistente"));
    if (!r.Scelto) return;
    FrameVeicoliMEdit2->EditCodiceCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
    AgganciaCliente();
}

// ---------------------------------------------------------------- PDF and photo

void TVeicoliMForm::PdfLibrettoApriClick()
{
    const QString valore = ListaVuota() ? QString() : QueryLista.fieldByName(QStringLiteral("PDFLIBRETTO")).asString();
    const QString cartella = Contesto()->ValoreTabX(QStringLiteral("PercorsoPDFLbretti"), false);
    QString percorso, messaggio;
    if (!TDataModuleAutoM::PercorsoPdfLibretto(cartella, valore, percorso, messaggio)) {
        avviso(messaggio);
        return;
    }
    if (!plat::openWithDesktop(percorso))
        avviso(QStringLiteral("File \"") + percorso + QStringLiteral("\" non trovato"));
}

// Lets the user choose a PDF and stores its path relative to the configured folder. The folder is
// checked before the dialog opens, so a missing setting and a folder that cannot be found each get
// their own message.
void TVeicoliMForm::PdfLibrettoScegliClick()
{
    if (Modo == 0) return;
    const QString impostata = Contesto()->ValoreTabX(QStringLiteral("PercorsoPDFLbretti"), false).trimmed();
    if (impostata.isEmpty()) {
        avviso(QStringLiteral("Percorso PDF libretti non impostato (Impostazioni varie)"));
        return;
    }
    const QString cartella = plat::toLocalPath(impostata);
    if (!QFileInfo(cartella).isDir()) {
        avviso(QStringLiteral("Percorso PDF libretti \"") + impostata + QStringLiteral("\" non trovato (Impostazioni varie)"));
        return;
    }
    const QString scelto = SceltaFilePdf()(this, cartella);
    if (scelto.isEmpty()) return;
    // The stored value is the path below the folder; a file outside it (a
    // link included) is refused.
    const QString base = QFileInfo(cartella).canonicalFilePath();
    // The canonical path has links and ".." resolved, and is empty for a file that does not exist;
    // an empty path fails the test below and is refused too.
    const QString canonico = QFileInfo(scelto).canonicalFilePath();
    // The separator at the end keeps a sibling folder out: with base "/a/pdf", the file
    // "/a/pdf2/x.pdf" does not start with "/a/pdf/".
    if (base.isEmpty() || !canonico.startsWith(plat::withTrailingSeparator(base))) {
        avviso(QStringLiteral("Attenzione: il percorso iniziale del PDF deve essere\r\"") + impostata +
               QStringLiteral("\""));
        return;
    }
    // With base "/a/pdf" the first 7 characters, separator included, are dropped:
    // "/a/pdf/2020/x.pdf" is kept as "2020/x.pdf".
    FrameVeicoliMEdit2->EditPdfLibretto->setText(canonico.mid(plat::withTrailingSeparator(base).size()));
}

void TVeicoliMForm::VykPhotoClick()
{
    if (ListaVuota()) return;
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Codice = QStringLiteral("AUT") + QueryLista.fieldByName(CampoChiave).asString();
    try {
        ApriFinestra(Finestre::SceltaFoto, r);
    } catch (const std::exception& e) {
        errore(testo(e));
    }
    // Brings this window back to the front after the photo window, whether that one opened or
    // failed.
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- other commands

void TVeicoliMForm::StampaClick()
{
    if (ListaVuota()) {
        avviso(kNessunVeicolo);
        return;
    }
    try {
        DM()->SceltaStampaVeicolo(QueryLista.fieldByName(CampoChiave).asString(), this);
    } catch (const std::exception& e) {
        errore(testo(e));
    }
}

// Refused during an edit. The history is refreshed before the page is shown, so it appears already
// filled for the current vehicle.
void TVeicoliMForm::StoricoClick()
{
    if (Modo != 0) return;
    FrameVeicoliMStorico->AggiornaStorico();
    NotebookVeicoli->setCurrentIndex(2);
}

// The history page saves its settings and closes its data before the base class handles the close.
void TVeicoliMForm::onClose(plat::CloseAction& action)
{
    FrameVeicoliMStorico->SalvaImpostazioni();
    FrameVeicoliMStorico->ChiudiStorico();
    // Both timers are stopped so that a pending address look-up does not fire on a window that is
    // closing.
    FrameVeicoliMEdit1->TimerCliente.stop();
    FrameVeicoliMEdit2->TimerCliente.stop();
    TFinestraRegistro::onClose(action);
}

// ---------------------------------------------------------------- registry

void RegistraAperturaVeicoli()
{
    RegistraApertura(Finestre::RicercaVeicolo, [](TRichiestaApertura& r) {
        // The window lives for the length of this call and is destroyed on each way out, an early
        // return or an exception included, so results must be copied into `r` before the end.
        std::unique_ptr<TVeicoliMForm> f(new TVeicoliMForm(r.Padre, r.SlotContesto));
        // The caller's mode may start an insertion or an edit before the
        // window is shown: a user who reads only is refused it, and picks.
        f->ApplicaDirittiUtente();
        bool mostra = true;
        if (r.Modo == QStringLiteral("SettaPerRicerca")) {
            f->SettaPerRicerca();
        } else if (r.Modo == QStringLiteral("SettaPerEditazione")) {
            f->AbilitaRitorno(true);
            // Without a code the window opens on the list for the user to choose, and Esito is
            // left alone. With a code that is not found the window is never shown, and the caller
            // learns it from Esito.
            if (!r.Codice.isEmpty()) mostra = r.Esito = f->SettaPerEditazione(r.Codice);
        } else if (r.Modo == QStringLiteral("SettaPerConsultazione")) {
            mostra = r.Esito = f->SettaPerConsultazione(r.Codice);
        } else if (r.Modo == QStringLiteral("SettaFiltroPerCliente")) {
            // This mode takes the customer from Persona and not from Codice.
            mostra = r.Esito = f->SettaFiltroPerCliente(r.Persona);
        } else if (r.Modo == QStringLiteral("SettaPerInserimento")) {
            QString codice;
            // The non-const text selects the overload that starts the insertion. If none was
            // started, the empty text goes into r.Codice and the window is not shown.
            mostra = r.Esito = f->SettaPerInserimento(codice);
            r.Codice = codice;
        }
        if (!mostra) return;
        // mrOk alone is not enough: with an empty list there is no row to hand back, and the
        // request counts as not chosen.
        r.Scelto = f->showModal() == plat::mrOk && !f->ListaVuota();
        if (r.Scelto)
            for (int i = 0; i < f->QueryVeicoli.fieldCount(); ++i) {
                plat::Field* c = f->QueryVeicoli.field(i);
                // Hands back all columns of the current row under their names, so a caller reads
                // for instance Valori["CODICEVEICOLO"], just as ClienteClick reads "CODICE" from
                // the customer window.
                r.Valori[c->fieldName()] = c->value();
            }
    });
}

} // namespace warf
