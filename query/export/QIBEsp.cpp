/*
 * Builds and runs the export dialog, where the user picks one of eight targets, a file name and
 * options, and a button ends it with a result code in Esito. The id of the checked radio button
 * drives the rest: EditTipoExportClick turns it into a code and decides which controls show and
 * what the file name becomes. The three export buttons run their checks first, then OKButton
 * copies the fields into the result members, and Esito and the modal result are set last. Settings
 * come in through carica_ during construction and go out through salva_, mostly when the window
 * closes.
 */
#include "query/export/QIBEsp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/util/File.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"
#include "query/export/SofficeConvertTo.h"

namespace warf {

namespace {

// The position in this table is the button id. The same index picks the code in kCodici and is
// tested as a bare number throughout the dialog (0 text, 1 table, 7 XLSX through LibreOffice), so
// reordering or inserting entries means changing both tables and those tests.
const char* const kCaptions[8] = {"Formato Testo", "Tabella Interbase", "Excel", "Excel X", "Excel L",
                                  "Excel L testo", "LibreOffice Convert XLS", "LibreOffice Convert XLSX"};
const char* const kCodici[8] = {"Testo", "IB", "Excel", "ExcelX", "ExcelL", "ExcelLTesto", "LibreOfficeXLS",
                                "LibreOfficeXLSX"};

QString conEstensione(const QString& nome, const QString& estensione)
{
    const QFileInfo fi(nome);
    // An empty name stays empty instead of becoming a bare extension.
    if (nome.isEmpty()) return nome;
    const QString suffisso = fi.suffix();
    // The extra 1 removes the dot: LISTA.TXT has 9 characters and a suffix of 3, so 5 stay and
    // .CSV makes LISTA.CSV.
    const QString base = suffisso.isEmpty() ? nome : nome.left(nome.size() - suffisso.size() - 1);
    return base + estensione;
}

// The parent folder of the host program's folder, with a trailing "/".
QString cartellaSuperiore()
{
    // With the program in /opt/app/bin the result is /opt/app/, the base for the dati/ paths used
    // by ApriFoglioUnioneClick.
    QDir d(plat::programFolder());
    d.cdUp();
    return d.absolutePath() + QStringLiteral("/");
}

} // namespace

// checkedId() answers -1 when no button is checked; that and other values out of range give a null
// string instead of reading outside the table.
QString CodiceTipoExport(int item) { return item >= 0 && item < 8 ? QString::fromLatin1(kCodici[item]) : QString(); }

// Creates the controls, connects them, and then loads the stored settings and applies export type
// 0. The loading therefore already passes through the toggle handlers.
TQIBEspForm::TQIBEspForm(QWidget* owner, QString& nomeFile, QString& separatore, const QString& ditta,
                         std::function<void(const QString&, QString&)> carica,
                         std::function<void(const QString&, const QString&)> salva)
    : plat::Form(owner), nomeFile_(nomeFile), separatore_(separatore), ditta_(ditta), carica_(std::move(carica)),
      salva_(std::move(salva))
{
    setObjectName(QStringLiteral("TQIBEspForm"));
    setWindowFlag(Qt::Dialog);
    setCaption(QStringLiteral("Esporta - Ditta: ") + ditta);
    auto* l = new QVBoxLayout(this);

    GroupTipoExport = new QGroupBox(QStringLiteral("Tipo export"), this);
    GroupTipoExport->setObjectName(QStringLiteral("GroupTipoExport"));
    auto* lg = new QGridLayout(GroupTipoExport);
    EditTipoExport = new QButtonGroup(this);
    EditTipoExport->setObjectName(QStringLiteral("EditTipoExport"));
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(kCaptions[i]), GroupTipoExport);
        r->setObjectName(QStringLiteral("TipoExport%1").arg(i));
        EditTipoExport->addButton(r, i);
        // Four rows, filled column by column: index 5 lands in row 1, column 1.
        lg->addWidget(r, i % 4, i / 4);
    }
    l->addWidget(GroupTipoExport);

    auto* grid = new QGridLayout;
    auto riga = [&](int r, QPushButton*& b, const QString& testo, QLineEdit*& e, const char* nomeEdit) {
        b = new QPushButton(testo, this);
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nomeEdit));
        grid->addWidget(b, r, 0);
        grid->addWidget(e, r, 1);
    };
    riga(0, ButtonNomeFile, QStringLiteral("Nome del File"), EditNomeFile, "EditNomeFile");
    riga(1, ButtonSelPercorso, QStringLiteral("&Selez.Percorso"), EditPercorso, "EditPercorso");
    riga(2, ButtonSeparatore, QStringLiteral("Simbolo di separazione campi"), EditSeparatore, "EditSeparatore");
    riga(3, ButtonEseguibileExcel, QStringLiteral("&Eseguibile Excel"), EditEseguibileExcel, "EditEseguibileExcel");
    riga(4, ButtonExcelPreimpostato, QStringLiteral("Excel preimpostato"), EditExcelPreimpostato,
         "EditExcelPreimpostato");
    ButtonNomeFile->setObjectName(QStringLiteral("ButtonNomeFile"));
    ButtonSelPercorso->setObjectName(QStringLiteral("ButtonSelPercorso"));
    // Both limits are set before the fields are filled, and setText obeys them: a longer separator
    // is cut to its first character.
    EditNomeFile->setMaxLength(64);
    EditSeparatore->setMaxLength(1);
    l->addLayout(grid);

    auto check = [&](QCheckBox*& c, const QString& testo, const char* nome) {
        c = new QCheckBox(testo, this);
        c->setObjectName(QString::fromLatin1(nome));
        l->addWidget(c);
    };
    check(ButtonLunghezzaFissa, QStringLiteral("Imposta i campi a lunghezza fissa"), "ButtonLunghezzaFissa");
    check(CheckStampaMemoEstesi, QStringLiteral("Esporta campi memo estesi"), "CheckStampaMemoEstesi");
    check(CheckRTFInChiaro, QStringLiteral("Esporta memo RTF in chiaro"), "CheckRTFInChiaro");
    check(CheckSaltaIntestazioni, QStringLiteral("Non riportare le intestazioni colonne"), "CheckSaltaIntestazioni");
    check(CheckQualificaCampi, QStringLiteral("Riporta intestazioni colonne con qualif. campi"), "CheckQualificaCampi");
    CheckRTFInChiaro->setVisible(false);
    auto* lt = new QHBoxLayout;
    LabelTag = new QLabel(QStringLiteral("Tag (opzionale) per sostituzione ritorno a capo nei memo:"), this);
    EditTagSostRitornoCapo = new QLineEdit(this);
    EditTagSostRitornoCapo->setObjectName(QStringLiteral("EditTagSostRitornoCapo"));
    lt->addWidget(LabelTag);
    lt->addWidget(EditTagSostRitornoCapo);
    l->addLayout(lt);

    auto* lb = new QHBoxLayout;
    auto bottone = [&](QPushButton*& b, const QString& testo, const char* nome) {
        b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        lb->addWidget(b);
    };
    bottone(OKBtn, QStringLiteral("Esporta semplice"), "OKBtn");
    bottone(BitBtnApriExcel, QStringLiteral("Apri foglio calcolo"), "BitBtnApriExcel");
    bottone(ButtonApriExcelUnione, QStringLiteral("Apri foglio calcolo con unione"), "ButtonApriExcelUnione");
    bottone(CancelBtn, QStringLiteral("Chiudi"), "CancelBtn");
    l->addLayout(lb);

    // The returned lambda holds its own copies of this and f, since it runs after the
    // constructor's locals are gone.
    auto protetto = [this](auto f) { return [this, f] { EseguiProtetto(this, f); }; };
    connect(EditTipoExport, &QButtonGroup::idClicked, this, [this](int) { EseguiProtetto(this, [this] { EditTipoExportClick(); }); });
    // Swaps the two usual separators, ";" and "|"; another symbol, such as "#", is left alone in
    // both directions.
    connect(ButtonLunghezzaFissa, &QCheckBox::toggled, this, [this](bool on) {
        if (on && EditSeparatore->text() == QLatin1String(";")) EditSeparatore->setText(QStringLiteral("|"));
        if (!on && EditSeparatore->text() == QLatin1String("|")) EditSeparatore->setText(QStringLiteral(";"));
    });
    // Without a header line there is nothing to qualify, so the other box is cleared as well as
    // hidden.
    connect(CheckSaltaIntestazioni, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckQualificaCampi->setChecked(false);
        CheckQualificaCampi->setVisible(!on);
    });
    connect(CheckStampaMemoEstesi, &QCheckBox::toggled, this, [this](bool on) { CheckRTFInChiaro->setVisible(on); });
    connect(ButtonNomeFile, &QPushButton::clicked, this, [this] { EditNomeFile->setFocus(); });
    connect(ButtonSeparatore, &QPushButton::clicked, this, [this] { EditSeparatore->setFocus(); });
    connect(ButtonSelPercorso, &QPushButton::clicked, this, protetto([this] { SelezionaPercorsoClick(); }));
    connect(ButtonEseguibileExcel, &QPushButton::clicked, this, protetto([this] { EseguibileExcelClick(); }));
    connect(ButtonExcelPreimpostato, &QPushButton::clicked, this, protetto([this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Excel preimpostato"),
                                                       EditExcelPreimpostato->text());
        if (!f.isEmpty()) EditExcelPreimpostato->setText(f);
    }));
    connect(OKBtn, &QPushButton::clicked, this, protetto([this] { EsportaSempliceClick(); }));
    connect(BitBtnApriExcel, &QPushButton::clicked, this, protetto([this] { ApriFoglioClick(); }));
    connect(ButtonApriExcelUnione, &QPushButton::clicked, this, protetto([this] { ApriFoglioUnioneClick(); }));
    // Leaving this way skips OKButton, so nomeFile_ and separatore_ keep their values, and Esito 2
    // makes SalvaImpostazioni write back the memo setting as it was read.
    connect(CancelBtn, &QPushButton::clicked, this, protetto([this] {
        Esito = 2;
        setModalResult(plat::mrCancel);
    }));

    // Dialog start.
    NomeIniziale = nomeFile_;
    // NomeIniziale keeps the name as it was given, because the table type later needs to know
    // whether it had an extension; the field shows the .CSV form.
    EditNomeFile->setText(conEstensione(nomeFile_, QStringLiteral(".CSV")));
    EditSeparatore->setText(separatore_);
    CaricaImpostazioni();
    // Checking a button from code does not emit idClicked, hence the direct call below. NomeBase
    // must be set before that call, because type 0 copies NomeBase into the name field and would
    // otherwise blank it.
    EditTipoExport->button(0)->setChecked(true);
    NomeBase = EditNomeFile->text();
    EditTipoExportClick();
}

TQIBEspForm::~TQIBEspForm() = default;

void TQIBEspForm::CaricaParametro(const QString& chiave, QString& valore)
{
    // Clearing first means the caller gets an empty string, not a leftover value, when there is no
    // loader.
    valore.clear();
    if (carica_) carica_(chiave, valore);
}

void TQIBEspForm::SalvaParametro(const QString& chiave, const QString& valore)
{
    if (salva_) salva_(chiave, valore);
}

void TQIBEspForm::CaricaImpostazioni()
{
    QString tag, excel, preimpostato;
    CaricaParametro(QStringLiteral("StampaMemoEstesi"), memoLetto_);
    CaricaParametro(QStringLiteral("StampaMemoEstesiTag"), tag);
    CaricaParametro(QStringLiteral("Directory tabelle temporanee"), DirectoryTemp);
    // The folders fall back in a chain: an empty temporary folder takes the bin folder, and an
    // empty export folder takes the temporary one. The reads have to stay in this order.
    if (DirectoryTemp.isEmpty()) CaricaParametro(QStringLiteral("Directory bin"), DirectoryTemp);
    CaricaParametro(QStringLiteral("Directory export Query"), DirectoryExport);
    if (DirectoryExport.isEmpty()) DirectoryExport = DirectoryTemp;
    CaricaParametro(QStringLiteral("Programma riferimento Excel"), excel);
    CaricaParametro(QStringLiteral("Excel Preimpostato"), preimpostato);
    MemoEstesi = memoLetto_;
    EditPercorso->setText(DirectoryExport);
    EditEseguibileExcel->setText(excel);
    EditExcelPreimpostato->setText(preimpostato);
    EditTagSostRitornoCapo->setText(tag);
    // Just the exact text "Si" checks the box; an empty or different value counts as no.
    // memoLetto_ keeps the text as read, so that SalvaImpostazioni can write it back after a
    // cancel.
    CheckStampaMemoEstesi->setChecked(memoLetto_ == QLatin1String("Si"));
    // setChecked emits toggled only when the state changes, so the visibility is also set
    // directly.
    CheckRTFInChiaro->setVisible(CheckStampaMemoEstesi->isChecked());
}

int TQIBEspForm::ItemTipo() const { return EditTipoExport->checkedId(); }

// Selects a type from code, with the same effect as a click. item must be 0 to 7, since button()
// returns null for an unknown id.
void TQIBEspForm::ImpostaItemTipo(int item)
{
    EditTipoExport->button(item)->setChecked(true);
    EditTipoExportClick();
}

// Adapts the dialog to the checked type. Hiding a control does not reset it: the memo box and the
// tag keep their state, and OKButton reads them for every type.
void TQIBEspForm::EditTipoExportClick()
{
    const int item = ItemTipo();
    TipoExport = CodiceTipoExport(item);
    CheckSaltaIntestazioni->setVisible(item == 0);
    const bool conTag = item != 6 && item != 7;
    LabelTag->setVisible(conTag);
    EditTagSostRitornoCapo->setVisible(conTag);
    CheckRTFInChiaro->setVisible(conTag && CheckStampaMemoEstesi->isChecked());
    // For text the box also depends on the header being written, as in the toggle handler; the
    // other types ignore CheckSaltaIntestazioni, which is hidden for them but may still be
    // checked.
    CheckQualificaCampi->setVisible(conTag && !(item == 0 && CheckSaltaIntestazioni->isChecked()));
    // Merging with a preset workbook is offered for types 2, 3 and 7, plain opening for 2 to 7;
    // text and table exports have neither.
    ButtonApriExcelUnione->setEnabled(item == 2 || item == 3 || item == 7);
    BitBtnApriExcel->setEnabled(item >= 2 && item <= 7);
    auto testo = [&](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(EditSeparatore), static_cast<QWidget*>(ButtonSeparatore),
                           static_cast<QWidget*>(ButtonLunghezzaFissa), static_cast<QWidget*>(CheckStampaMemoEstesi)}) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    };
    auto cartella = [&](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(EditPercorso), static_cast<QWidget*>(ButtonSelPercorso)}) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    };
    if (item == 0) {
        // The name is rebuilt from NomeBase and not from the field, so coming back from a
        // spreadsheet or table type restores the text file's name.
        EditNomeFile->setText(NomeBase);
        testo(true);
        cartella(true);
        ButtonNomeFile->setText(QStringLiteral("Nome del File"));
    } else if (item == 1) {
        // A name given with an extension is taken for a file name and not used for a table:
        // CLIENTI stays CLIENTI, while CLIENTI.CSV gives EXPORT.
        EditNomeFile->setText(QFileInfo(NomeIniziale).suffix().isEmpty() ? NomeIniziale : QStringLiteral("EXPORT"));
        testo(false);
        cartella(false);
        ButtonNomeFile->setText(QStringLiteral("Nome Tabella"));
    } else {
        // From LISTA.CSV, type 3 gives LISTA.xlsx and type 4 gives LISTA.xls.
        EditNomeFile->setText(conEstensione(NomeBase, item == 3 || item == 7 ? QStringLiteral(".xlsx")
                                                                               : QStringLiteral(".xls")));
        testo(false);
        cartella(true);
        ButtonNomeFile->setText(QStringLiteral("Nome del File"));
    }
}

QString TQIBEspForm::PercorsoExport() const
{
    // A folder typed without its closing "/" still names the folder.
    QString cartella = EditPercorso->text();
    // "/tmp" and "LISTA.CSV" give "/tmp/LISTA.CSV". An empty folder gets no slash, which would
    // otherwise turn the bare name into a path at the root.
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella + EditNomeFile->text();
}

// Copies the fields into the result members. The export buttons call it after their checks, so a
// refused check leaves the results untouched, and before setModalResult, so they are complete when
// the dialog ends.
void TQIBEspForm::OKButton()
{
    nomeFile_ = PercorsoExport();
    separatore_ = EditSeparatore->text();
    TipoExport = CodiceTipoExport(ItemTipo());
    MemoEstesi = CheckStampaMemoEstesi->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
    TagRitornoCapo = EditTagSostRitornoCapo->text();
}

// Returns true when the export may go on. The program matters here just for the two LibreOffice
// types; the others pass even with an empty field. On false the user has already answered or seen
// a message, so callers simply return and the dialog stays open.
bool TQIBEspForm::VerificaEseguibileExcel()
{
    const int item = ItemTipo();
    if (item != 6 && item != 7) return true;
    const QString programma = EditEseguibileExcel->text();
    if (!programma.isEmpty() && TFile::Esiste(programma)) return true;
    QStringList righe;
    righe << (programma.isEmpty() ? QStringLiteral("Eseguibile Excel non indicato")
                                  : QStringLiteral("Eseguibile Excel \"%1\" non trovato").arg(programma));
    const QString lo = ProgrammaLibreOffice();
    if (TFile::Esiste(lo)) {
        righe << QStringLiteral("Propongo di assegnare \"%1\"").arg(lo) << QStringLiteral("Procedo?");
        if (plat::messageDlg(righe.join(QStringLiteral("\r\n")), plat::MsgType::Warning, plat::mbYesNo, 0, this) ==
            plat::mrYes) {
            // Filling the field is enough: SalvaImpostazioni passes its text on when the window
            // closes.
            EditEseguibileExcel->setText(lo);
            return true;
        }
        return false;
    }
    righe << QStringLiteral("Si prega di impostare un programma valido eseguibile Excel da aprire (Libre Office Calc) "
                            "nell'apposita sezione");
    plat::messageDlg(righe.join(QStringLiteral("\r\n")), plat::MsgType::Warning, plat::mbOK, 0, this);
    return false;
}

void TQIBEspForm::EseguibileExcelClick()
{
    const QString programma = EditEseguibileExcel->text();
    const QString lo = ProgrammaLibreOffice();
    // The proposal needs both conditions: the field is empty or names a missing program, and
    // LibreOffice is found. Answering no falls through to the file chooser.
    if ((programma.isEmpty() || !TFile::Esiste(programma)) && TFile::Esiste(lo)) {
        QStringList righe;
        if (!programma.isEmpty()) righe << QStringLiteral("\"%1\" non trovato").arg(programma);
        righe << QStringLiteral("Ho trovato libreoffice calc in questo percorso: %1").arg(lo)
              << QStringLiteral("Posso impostarlo?") << QStringLiteral("YES - Imposta")
              << QStringLiteral("NO - Scelgo io");
        if (plat::messageDlg(righe.join(QStringLiteral("\r\n")), plat::MsgType::Confirmation, plat::mbYesNo, 0,
                             this) == plat::mrYes) {
            EditEseguibileExcel->setText(lo);
            return;
        }
    }
    // Programs have no extension here: the chooser lists every file.
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Eseguibile Excel"), programma,
                                                   QStringLiteral("Tutti i file (*)"));
    if (!f.isEmpty()) EditEseguibileExcel->setText(f);
}

void TQIBEspForm::SelezionaPercorsoClick()
{
    QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Selez.Percorso"), EditPercorso->text());
    if (d.isEmpty()) return;
    if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
    EditPercorso->setText(d);
    // The chosen folder is passed on at once, whatever button ends the dialog. SalvaImpostazioni
    // does not write this key, so a folder typed by hand is not stored.
    SalvaParametro(QStringLiteral("Directory export Query"), d);
}

void TQIBEspForm::EsportaSempliceClick()
{
    if (!VerificaEseguibileExcel()) return;
    OKButton();
    // Esito records how the dialog ended: 1 plain export, 8 export and open, 10 export and open
    // merged, 2 closed without exporting.
    Esito = 1;
    setModalResult(plat::mrOk);
}

void TQIBEspForm::ApriFoglioClick()
{
    if (!VerificaEseguibileExcel()) return;
    // Types 2 to 5 pass the check above without a look at this field, but opening a sheet needs a
    // program, so emptiness is tested here.
    if (EditEseguibileExcel->text().isEmpty()) {
        plat::messageDlg(QStringLiteral("Impostare prima l'eseguibile Excel"), plat::MsgType::Warning, plat::mbOK, 0,
                         this);
        return;
    }
    OKButton();
    Esito = 8;
    setModalResult(plat::mrOk);
}

// Checks the preset workbook before anything is copied to the results: it must exist, must not be
// in use and, for type 7, must lie in the macro folder. A failed check shows a message and leaves
// the dialog open.
void TQIBEspForm::ApriFoglioUnioneClick()
{
    if (!VerificaEseguibileExcel()) return;
    const QString preimpostato = EditExcelPreimpostato->text();
    auto avviso = [this](const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, this); };
    if (preimpostato.isEmpty() || !TFile::Esiste(preimpostato)) {
        avviso(QStringLiteral("Excel preimpostato \"%1\" non trovato").arg(preimpostato));
        return;
    }
    if (TFile::InUso(preimpostato)) {
        avviso(QStringLiteral("Excel preimpostato \"%1\" aperto in un'altra sessione").arg(preimpostato));
        return;
    }
    if (ItemTipo() == 7) {
        const QString macro = cartellaSuperiore() + QStringLiteral("dati/macro_libre_office/");
        const QString cartellaPreimpostato = TFile::EstraiPercorso(preimpostato, true);
        // The folders are compared with their closing "/" and without regard to case; a subfolder
        // of the macro folder does not match. The message drops that slash with chopped(1).
        if (cartellaPreimpostato.compare(macro, Qt::CaseInsensitive) != 0) {
            avviso(QStringLiteral("Attenzione: l'unione con LibreOffice funziona solo con template salvati in \"%1\"")
                       .arg(macro.chopped(1)));
            return;
        }
        const QString destinazione = cartellaSuperiore() + QStringLiteral("dati/export_xls/temp_export.xlsx");
        if (PercorsoExport().compare(destinazione, Qt::CaseInsensitive) != 0) {
            avviso(QStringLiteral("Attenzione: sto creando un foglio di calcolo unendo un template che contiene macro "
                                  "e pivot, l'export avverrà su \"%1\"")
                       .arg(destinazione));
            // The message has just an OK button, so the export goes on with the fixed destination.
            // The fields are rewritten before OKButton, which builds nomeFile_ from them.
            EditPercorso->setText(TFile::EstraiPercorso(destinazione, true));
            EditNomeFile->setText(QFileInfo(destinazione).fileName());
        }
    }
    OKButton();
    Esito = 10;
    setModalResult(plat::mrOk);
}

void TQIBEspForm::showEvent(QShowEvent* e)
{
    // Takes over a name put into the field between construction and showing, so that later type
    // changes start from it.
    NomeBase = EditNomeFile->text();
    plat::Form::showEvent(e);
}

void TQIBEspForm::SalvaImpostazioni()
{
    if (salvate_) return;
    // Set before the values are passed on, so a second close event does not write them again, even
    // if a callback threw during the first.
    salvate_ = true;
    // The memo choice counts only after one of the three export results; otherwise the value read
    // at the start goes back unchanged. The tag and the two Excel paths below are saved as they
    // stand, even after a cancel.
    SalvaParametro(QStringLiteral("StampaMemoEstesi"), Esito == 1 || Esito == 8 || Esito == 10 ? MemoEstesi : memoLetto_);
    SalvaParametro(QStringLiteral("StampaMemoEstesiTag"), EditTagSostRitornoCapo->text());
    SalvaParametro(QStringLiteral("Programma riferimento Excel"), EditEseguibileExcel->text());
    SalvaParametro(QStringLiteral("Excel Preimpostato"), EditExcelPreimpostato->text());
}

void TQIBEspForm::closeEvent(QCloseEvent* e)
{
    // The settings are passed on before the base class handles the event, while the fields still
    // hold the user's text.
    EseguiProtetto(this, [this] { SalvaImpostazioni(); });
    plat::Form::closeEvent(e);
}

} // namespace warf
