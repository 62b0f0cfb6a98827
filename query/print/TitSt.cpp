/*
 * Runs the print options dialog: it fills its controls from stored settings, adapts them to the
 * chosen print type and hands the result back on OK. Settings come and go through two functions
 * given by the caller, while title, notes and page numbering go back through references. Choosing
 * a type drives the rest, since RadioGroup1Click decides which controls are shown and resets the
 * font and report name. Changes are reported at once through optional callbacks, but settings and
 * references are written only after OKBtnClick has accepted the line count.
 */
#include "query/print/TitSt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"

namespace warf {

namespace {

TFontStampa fontDi(const QString& nome, int punti)
{
    // The colour follows the current palette's text colour; the style flags keep the defaults of
    // TFontStampa.
    TFontStampa f;
    f.Nome = nome;
    f.Dimensione = punti;
    f.Colore = QPalette().color(QPalette::WindowText);
    return f;
}

QString conSeparatore(QString s)
{
    // Gives folders one form for comparing, with forward slashes, a closing slash and capitals:
    // "c:/work/rep" becomes "C:/WORK/REP/". The result is for comparison, not for opening files.
    s = QDir::fromNativeSeparators(s);
    if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    return s.toUpper();
}

// Lines per page: the heading's five lines and the footer's two need a
// line of data between them, or every line would start a new page.
constexpr int kRigheMinime = 8;
// Agrees with the three characters that EditRighe accepts.
constexpr int kRigheMassime = 999;

} // namespace

TTitStForm::TTitStForm(QWidget* owner, QString& titolo, bool& numeraPagine, const QString& ditta, QString& note,
                       Lettore leggi, Scrittore scrivi)
    : plat::Dialog(owner), titolo_(titolo), numeraPagine_(numeraPagine), note_(note), leggi_(std::move(leggi)),
      scrivi_(std::move(scrivi))
{
    Q_UNUSED(ditta);
    setObjectName(QStringLiteral("TTitStForm"));
    setCaption(QStringLiteral("Stampa"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Titolo:"), this), r, 0);
    EditTitolo = new QLineEdit(this);
    EditTitolo->setObjectName(QStringLiteral("EditTitolo"));
    EditTitolo->setMinimumWidth(420);
    g->addWidget(EditTitolo, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Note def."), this), r, 0);
    EditNote = new QLineEdit(this);
    EditNote->setObjectName(QStringLiteral("EditNote"));
    g->addWidget(EditNote, r++, 1, 1, 3);

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo stampa"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The button ids 0, 1 and 2 are the values that TipoStampa returns and that are stored as the
    // setting, so changing the order of the buttons would change the meaning of saved settings.
    GruppoTipo = new QButtonGroup(this);
    auto* lt = new QVBoxLayout(RadioGroup1);
    const char* tipi[] = {"Avanzato personalizzabile (tecn. Combit (R))", "Semplice personalizzabile (tecn. Combit (R))",
                          "Semplice/Veloce (tecn. Cristal Report (TM))"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(tipi[i]), RadioGroup1);
        GruppoTipo->addButton(b, i);
        lt->addWidget(b);
    }
    g->addWidget(RadioGroup1, r, 0, 1, 2);
    RadioGroupOrientamento = new QGroupBox(QStringLiteral("Orientamento"), this);
    RadioGroupOrientamento->setObjectName(QStringLiteral("RadioGroupOrientamento"));
    GruppoOrientamento = new QButtonGroup(this);
    auto* lo = new QVBoxLayout(RadioGroupOrientamento);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(i == 0 ? QStringLiteral("Stampa Verticale") : QStringLiteral("Stampa Orizzontale"),
                                   RadioGroupOrientamento);
        GruppoOrientamento->addButton(b, i);
        lo->addWidget(b);
    }
    g->addWidget(RadioGroupOrientamento, r++, 2, 1, 2);

    CheckNumeraPagine = new QCheckBox(QStringLiteral("Numera pagine"), this);
    CheckNumeraPagine->setObjectName(QStringLiteral("CheckNumeraPagine"));
    g->addWidget(CheckNumeraPagine, r, 0, 1, 2);
    CheckMemoEstesi = new QCheckBox(QStringLiteral("Stampa campi memo estesi"), this);
    CheckMemoEstesi->setObjectName(QStringLiteral("CheckMemoEstesi"));
    g->addWidget(CheckMemoEstesi, r++, 2, 1, 2);
    LabelRighe = new QLabel(QStringLiteral("Numero righe per pagina:"), this);
    g->addWidget(LabelRighe, r, 0);
    EditRighe = new QLineEdit(this);
    EditRighe->setObjectName(QStringLiteral("EditRighe"));
    EditRighe->setMaxLength(3);
    g->addWidget(EditRighe, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Report:"), this), r, 0);
    EditReport = new QLineEdit(this);
    EditReport->setObjectName(QStringLiteral("EditReport"));
    g->addWidget(EditReport, r, 1, 1, 2);
    ButtonSfoglia = new QPushButton(QStringLiteral("Sfoglia"), this);
    ButtonSfoglia->setObjectName(QStringLiteral("ButtonSfoglia"));
    g->addWidget(ButtonSfoglia, r++, 3);

    auto* lb = new QHBoxLayout;
    ButtonFont = new QPushButton(QStringLiteral("Font"), this);
    ButtonFont->setObjectName(QStringLiteral("ButtonFont"));
    ButtonEditReport = new QPushButton(QStringLiteral("Edita report"), this);
    ButtonEditReport->setObjectName(QStringLiteral("ButtonEditReport"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annulla"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    lb->addWidget(ButtonFont);
    lb->addWidget(ButtonEditReport);
    lb->addStretch();
    lb->addWidget(OKBtn);
    lb->addWidget(CancelBtn);
    l->addLayout(lb);

    // The six settings.
    auto leggi6 = [this](const char* chiave, const QString& predefinito) {
        // A missing reader and an empty stored value both lead to the default, so the dialog also
        // works without any settings.
        const QString v = leggi_ ? leggi_(QString::fromLatin1(chiave)) : QString();
        return v.isEmpty() ? predefinito : v;
    };
    EditTitolo->setText(titolo_);
    EditRighe->setText(leggi6("RigheStampaQuery", QStringLiteral("50")));
    // The notes start from the stored setting, not from the caller's text, which is only written
    // on OK.
    EditNote->setText(leggi6("NoteStampaDefault", QString()));
    // Only the exact text "Si" ticks the box; anything else counts as no.
    memoEstesi_ = leggi6("StampaMemoEstesi", QStringLiteral("No")) == QLatin1String("Si");
    CheckMemoEstesi->setChecked(memoEstesi_);
    CheckNumeraPagine->setChecked(numeraPagine_);
    int tipo = leggi6("TipoStampa", QStringLiteral("0")).toInt();
    // Text that is not a number already reads as 0, and a number without a button, such as 7,
    // becomes 0 too. Otherwise the next line would get no button to check.
    if (tipo < 0 || tipo > 2) tipo = 0;
    GruppoTipo->button(tipo)->setChecked(true);
    const int orientamento = leggi6("OrientamentoStampa", QStringLiteral("0")).toInt() == 1 ? 1 : 0;
    GruppoOrientamento->button(orientamento)->setChecked(true);
    // FontDialog1 is the font in use and FontSalvato the one remembered for type 0. The call below
    // replaces the first for types 0 and 1, so Arial 10 remains only for type 2.
    FontDialog1 = fontDi(QStringLiteral("Arial"), 10);
    FontSalvato = fontDi(QStringLiteral("Arial"), 8);
    // Checking a button from code does not send the click signal, so the controls are adapted here
    // by hand. The saved report name must be loaded afterwards, because this call clears or
    // overwrites it.
    RadioGroup1Click();
    EditReport->setText(leggi6("ReportQuery", QString()));

    connect(GruppoTipo, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
    connect(GruppoOrientamento, &QButtonGroup::idClicked, this, [this](int) {
        // A callback the owner has not set is skipped; the same holds for the others below.
        if (OnCambiamentoOpzioni) OnCambiamentoOpzioni();
    });
    connect(CheckMemoEstesi, &QCheckBox::clicked, this, [this] {
        if (OnMemoEstesi) OnMemoEstesi();
    });
    // Page numbering reports through the same callback as the memo option, so its receiver cannot
    // tell which of the two boxes was clicked.
    connect(CheckNumeraPagine, &QCheckBox::clicked, this, [this] {
        if (OnMemoEstesi) OnMemoEstesi();
    });
    connect(ButtonSfoglia, &QPushButton::clicked, this, [this] { ButtonSfogliaClick(); });
    connect(ButtonFont, &QPushButton::clicked, this, [this] { ButtonFontStampaClick(); });
    connect(ButtonEditReport, &QPushButton::clicked, this, [this] {
        if (OnEditReport) OnEditReport();
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

// The group answers -1 when no button is checked, which is turned into type 0.
int TTitStForm::TipoStampa() const { return std::max(0, GruppoTipo->checkedId()); }
bool TTitStForm::Orizzontale() const { return GruppoOrientamento->checkedId() == 1; }
QString TTitStForm::NomeReport() const { return EditReport->text().trimmed(); }

int TTitStForm::RighePerPagina() const
{
    bool ok = false;
    const int n = EditRighe->text().trimmed().toInt(&ok);
    // Text that is not a number gives 50. The range is not checked here but in OKBtnClick, so
    // before OK a number such as 2 comes back unchanged.
    return ok ? n : 50;
}

void TTitStForm::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    EditTitolo->setFocus();
}

void TTitStForm::RadioGroup1Click()
{
    const int tipo = TipoStampa();
    // The report can be edited from here only for type 0.
    ButtonEditReport->setVisible(tipo == 0);
    if (tipo == 0) {
        ButtonFont->setVisible(true);
        EditReport->clear();
        // Brings back the font last confirmed for type 0. After a visit to type 1, which always
        // starts with Courier New 8, the user's earlier choice is still there.
        FontDialog1 = FontSalvato;
        RadioGroupOrientamento->setVisible(true);
    } else if (tipo == 1) {
        EditReport->clear();
        ButtonFont->setVisible(true);
        FontDialog1 = fontDi(QStringLiteral("Courier New"), 8);
        RadioGroupOrientamento->setVisible(false);
    } else {
        EditReport->setText(QStringLiteral("TEXT"));
        RadioGroupOrientamento->setVisible(false);
    }
    // The line count matters only for the two text prints, and OKBtnClick likewise ignores it for
    // type 0.
    LabelRighe->setVisible(tipo != 0);
    EditRighe->setVisible(tipo != 0);
}

bool TTitStForm::AccettaFileReport(const QString& file)
{
    // Only the file's name is kept, so its folder must be the one already known. Files in
    // subfolders are refused as well, since the folders must match exactly apart from letter case.
    const QString cartella = conSeparatore(CartellaIniziale);
    const QString delFile = conSeparatore(QFileInfo(file).absolutePath());
    if (delFile != cartella) {
        plat::messageDlg(QStringLiteral("Attenzione: Sono ammessi report presenti nella directory ") + CartellaIniziale,
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    // Only the last extension is removed: "clienti.lst" gives "clienti", and "a.b.lst" gives
    // "a.b".
    EditReport->setText(QFileInfo(file).completeBaseName());
    return true;
}

void TTitStForm::ButtonSfogliaClick()
{
    // Written as text and pattern in turn, separated by "|", which is the form ScegliFile
    // receives.
    const QString filtro = TipoStampa() == 2
                               ? QStringLiteral("File report Crystal Report (*.rpt)|*.rpt|Tutti i file (*.*)|*.*")
                               : QStringLiteral("File report List & Label (*.lst)|*.lst|Tutti i file (*.*)|*.*");
    QString scelto;
    if (ScegliFile) {
        // When set, this function takes the place of the standard file dialog, and its answer goes
        // through the same folder check.
        scelto = ScegliFile(CartellaIniziale, filtro);
    } else {
        // The filter in the dialog's own form: "text (pattern);;...".
        const QStringList p = filtro.split(QLatin1Char('|'));
        QStringList qt;
        // Only every second part is taken, because the text already has the pattern in brackets.
        // Four parts give two entries, the last being "Tutti i file (*.*)".
        for (int i = 0; i + 1 < p.size(); i += 2) qt << p[i];
        scelto = QFileDialog::getOpenFileName(this, QString(), CartellaIniziale, qt.join(QStringLiteral(";;")));
    }
    // An empty name means that the choice was cancelled, and the report name stays as it was.
    if (!scelto.isEmpty()) AccettaFileReport(scelto);
}

void TTitStForm::ButtonFontStampaClick()
{
    // Works on a copy, so cancelling leaves the current font alone. The colour is not part of the
    // standard dialog's result and stays as it was.
    TFontStampa f = FontDialog1;
    bool confermato = false;
    if (ScegliFont) {
        confermato = ScegliFont(f);
    } else {
        QFont q(f.Nome, f.Dimensione);
        q.setBold(f.Grassetto);
        q.setItalic(f.Corsivo);
        q.setUnderline(f.Sottolineato);
        q.setStrikeOut(f.Barrato);
        const QFont scelto = QFontDialog::getFont(&confermato, q, this);
        if (confermato) {
            f.Nome = scelto.family();
            // A font sized in pixels has a point size of -1; the previous size is then kept.
            f.Dimensione = scelto.pointSize() > 0 ? scelto.pointSize() : f.Dimensione;
            f.Grassetto = scelto.bold();
            f.Corsivo = scelto.italic();
            f.Sottolineato = scelto.underline();
            f.Barrato = scelto.strikeOut();
        }
    }
    if (!confermato) return;
    FontDialog1 = f;
    // Only a font confirmed for type 0 is remembered. One chosen for type 1 is lost as soon as a
    // print type is clicked again.
    if (TipoStampa() == 0) FontSalvato = f;
    if (OnFontConfermato) OnFontConfermato();
}

void TTitStForm::OKBtnClick()
{
    const int tipo = TipoStampa();
    bool ok = false;
    const int righe = EditRighe->text().trimmed().toInt(&ok);
    // For types 1 and 2 the count must be a whole number from 8 to 999. A wrong one keeps the
    // dialog open with nothing written and the cursor back in the field.
    if (tipo != 0 && (!ok || righe < kRigheMinime || righe > kRigheMassime)) {
        plat::messageDlg(QStringLiteral("Attenzione: il numero di righe per pagina deve essere un numero intero da %1 a %2")
                             .arg(kRigheMinime)
                             .arg(kRigheMassime),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        EditRighe->setFocus();
        return;
    }
    memoEstesi_ = CheckMemoEstesi->isChecked();
    // The keys are the ones the constructor reads, and "Si", "No" and the numbers are in the form
    // it expects. Without a writer nothing is stored, but the caller's variables below are still
    // set.
    if (scrivi_) {
        scrivi_(QStringLiteral("RigheStampaQuery"), EditRighe->text().trimmed());
        scrivi_(QStringLiteral("ReportQuery"), NomeReport());
        scrivi_(QStringLiteral("NoteStampaDefault"), EditNote->text());
        scrivi_(QStringLiteral("StampaMemoEstesi"), memoEstesi_ ? QStringLiteral("Si") : QStringLiteral("No"));
        scrivi_(QStringLiteral("TipoStampa"), QString::number(tipo));
        scrivi_(QStringLiteral("OrientamentoStampa"), Orizzontale() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // These are the caller's own variables, so they must outlive the dialog.
    note_ = EditNote->text();
    numeraPagine_ = CheckNumeraPagine->isChecked();
    titolo_ = EditTitolo->text();
    // Set before the dialog is told to close, so the outcome is already in place when the caller
    // goes on: 1 for OK, 2 for cancel.
    Esito = 1;
    setModalResult(plat::mrOk);
}

void TTitStForm::CancelBtnClick()
{
    // Neither the settings nor the caller's variables are touched, so they keep the values they
    // had before the dialog opened.
    Esito = 2;
    setModalResult(plat::mrCancel);
}

} // namespace warf
