/*
 * Runs the dialog that prints labels for one article. The constructor builds the controls, creates
 * the label printer through the registered factory, loads the article and then restores the stored
 * choices. Each way of choosing an article (opening id, search window, typed code) ends in one
 * statement on ANAMAG, and mostraArticolo copies the row found into the fields and IDArticolo.
 * Printing reads the fields as they stand, derives a template path from model, code length and
 * threshold, and calls the printer once per label. Closing stores model and date choice and
 * deletes the printer.
 */
#include "warehouse/windows/etichette/StEtAnamForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

namespace warf {

namespace {

const QString kChiaveStampante = QStringLiteral("StampanteEtichetteArt");
const QString kChiaveModello = QStringLiteral("ModelloStEtic");
const QString kChiaveData = QStringLiteral("RiportaDataEtichetteArt");

// Surrounding blanks are accepted, so " 12 " gives 12; empty text, "1,5" or a number outside the
// int range gives false. On failure toInt still writes 0 into valore, so a default put there
// beforehand is lost and callers have to set it again.
bool interoValido(const QString& testo, int& valore)
{
    bool ok = false;
    valore = testo.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// The data module in the slot must already be a TDataModuleWarf, because DM() casts it without a
// check and the opening steps below use it at once. The widgets belong to the dialog through their
// Qt parent.
TStEtAnamForm::TStEtAnamForm(QWidget* owner, TDataModuleBase** slotDataModule, const QString& idArticolo)
    : TFinestraModulo(slotDataModule, owner), IDArticolo(idArticolo)
{
    setObjectName(QStringLiteral("TStEtAnamForm"));
    auto bottone = [this](const char* nome, const QString& testo, bool piatto) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(piatto);
        return b;
    };
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    ButtonArticolo = bottone("ButtonArticolo", QStringLiteral("&Articolo"), true);
    EditCodice = campo("EditCodice");
    EditEstensione = campo("EditEstensione");
    EditEstensione->setMaxLength(3);
    EditEstensione->setMaximumWidth(60);
    EditDescrizione = campo("EditDescrizione");
    EditDescrizione->setMaxLength(50);
    ButtonQtaConf = bottone("ButtonQtaConf", QStringLiteral("Q.tà per conf."), true);
    EditQtaConf = campo("EditQtaConf");
    ButtonNumEtichette = bottone("ButtonNumEtichette", QStringLiteral("Num. etichette"), true);
    EditNumEtichette = campo("EditNumEtichette");
    ButtonStampante = bottone("ButtonStampante", QStringLiteral("Stampante"), true);
    ComboStampante = new QComboBox(this);
    ComboStampante->setObjectName(QStringLiteral("ComboStampante"));
    ComboStampante->setMinimumWidth(320);
    RadioModello = new TRadioGroup(QStringLiteral("Modello"),
                                   {QStringLiteral("Etichetta singola"), QStringLiteral("Etichetta doppia"),
                                    QStringLiteral("Etichetta grande"), QStringLiteral("Etichetta small"),
                                    QStringLiteral("Etichetta custom 1")},
                                   1, this);
    RadioModello->setObjectName(QStringLiteral("RadioModello"));
    CheckRiportaData = new QCheckBox(QStringLiteral("Riporta data di stampa"), this);
    CheckRiportaData->setObjectName(QStringLiteral("CheckRiportaData"));
    CheckRiportaData->setChecked(true);
    ButtonSoglia = bottone("ButtonSoglia", QStringLiteral("Soglia"), true);
    EditSoglia = campo("EditSoglia");
    EditSoglia->setText(QStringLiteral("13"));
    EditSoglia->setMaximumWidth(60);
    ButtonHelp = bottone("ButtonHelp", QStringLiteral("?"), false);
    ButtonStampa = bottone("ButtonStampa", QStringLiteral("&Stampa"), false);
    ButtonChiudi = bottone("ButtonChiudi", QStringLiteral("Ch&iudi"), false);
    LabelNota = new QLabel(QStringLiteral("Nota: la quantità per confezione può venire\n"
                                          "predefinita nelle note con il tag *QCF: xx dove\n"
                                          "xx è la quantità desiderata per default"),
                           this);
    LabelNota->setObjectName(QStringLiteral("LabelNota"));

    auto* g = new QGridLayout;
    g->addWidget(ButtonArticolo, 0, 0);
    auto* codice = new QHBoxLayout;
    codice->addWidget(EditCodice, 1);
    codice->addWidget(EditEstensione);
    g->addLayout(codice, 0, 1);
    g->addWidget(EditDescrizione, 1, 1);
    // The figures on the left, the models on the right.
    auto* cifre = new QGridLayout;
    cifre->addWidget(ButtonQtaConf, 0, 0);
    cifre->addWidget(EditQtaConf, 0, 1);
    cifre->addWidget(ButtonNumEtichette, 1, 0);
    cifre->addWidget(EditNumEtichette, 1, 1);
    cifre->addWidget(ButtonSoglia, 2, 0);
    cifre->addWidget(EditSoglia, 2, 1, Qt::AlignLeft);
    cifre->addWidget(CheckRiportaData, 3, 1);
    cifre->setRowStretch(4, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(cifre, 1);
    centro->addWidget(RadioModello);
    g->addLayout(centro, 2, 0, 1, 2);
    g->addWidget(ButtonStampante, 3, 0);
    g->addWidget(ComboStampante, 3, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonHelp);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ButtonStampa);
    pulsanti->addWidget(ButtonChiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(LabelNota);
    l->addLayout(pulsanti);

    connect(ButtonArticolo, &QPushButton::clicked, this, [this] { ButtonArticoloClick(); });
    connect(EditCodice, &QLineEdit::returnPressed, this, [this] { EditCodiceInvio(); });
    connect(EditEstensione, &QLineEdit::returnPressed, this, [this] { EditCodiceInvio(); });
    connect(ButtonQtaConf, &QPushButton::clicked, EditQtaConf, [this] { EditQtaConf->setFocus(); });
    connect(ButtonNumEtichette, &QPushButton::clicked, EditNumEtichette, [this] { EditNumEtichette->setFocus(); });
    connect(ButtonStampante, &QPushButton::clicked, ComboStampante, [this] { ComboStampante->setFocus(); });
    connect(ButtonSoglia, &QPushButton::clicked, EditSoglia, [this] { EditSoglia->setFocus(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { ButtonStampaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    // Opening.
    ImpostaTitolo(QStringLiteral("Stampa etic. mag."));
    TDataModuleWarf* dm = DM();
    // This stays null when no factory is registered. The dialog still opens then, with an empty
    // printer list, and ButtonStampaClick refuses to print.
    StampanteEtichette = CreaStampanteEtichette(this, dm);
    EditNumEtichette->setText(QStringLiteral("1"));
    try {
        // A failed read is reported here and goes no further, so the dialog opens anyway and
        // another article can be chosen.
        LeggiArticolo(IDArticolo);
    } catch (const std::exception& e) {
        plat::showInternalError(QString::fromUtf8(e.what()), this);
    }
    if (StampanteEtichette) {
        QStringList stampanti;
        StampanteEtichette->RitornaStampanti(stampanti);
        // Sorting has to come before the items are added: the combo keeps insertion order, and the
        // index looked up below counts in that order.
        stampanti.sort();
        ComboStampante->addItems(stampanti);
    }
    // The setting names the printer by its descriptor or by its name.
    QStringList elencate;
    // The list is read back from the combo, so the index found in it is also the combo's index;
    // without a printer it is simply empty.
    for (int i = 0; i < ComboStampante->count(); ++i) elencate << ComboStampante->itemText(i);
    const int preferita = IndiceStampante(elencate, dm->ValoreTabX(kChiaveStampante, true));
    if (preferita >= 0) ComboStampante->setCurrentIndex(preferita);
    int modello = 0;
    // Missing text, a non-number or an index outside the five models falls back to 0, the single
    // label. The range test must grow together with the list in RadioModello and the cases of
    // NomeModello.
    if (!interoValido(dm->ValoreTabX(kChiaveModello, true), modello) || modello < 0 || modello > 4) modello = 0;
    RadioModello->setItemIndex(modello);
    // The stored setting replaces the ticked state given at construction: "1" ticks the box, and
    // any other value, an empty one included, clears it.
    CheckRiportaData->setChecked(dm->ValoreTabX(kChiaveData, true) == QLatin1String("1"));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitStEtAnamForm;
}

TStEtAnamForm::~TStEtAnamForm() = default;

TDataModuleWarf* TStEtAnamForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Takes the text between the first tag and the next space or line end, and keeps it if it is a
// whole number. "Fragile *QCF: 12 pz" gives "12"; "*QCF: abc", "*QCF: 0" and notes without the tag
// give "1". The tag is matched with its case and its trailing space, so "*QCF:12" is not
// recognised.
QString TStEtAnamForm::QuantitaDaNote(const QString& note)
{
    QString quantita;
    const QString tag = QStringLiteral("*QCF: ");
    const qsizetype i = note.indexOf(tag);
    if (i >= 0) {
        QString resto = note.mid(i + tag.size());
        // Static, so the expression is compiled once and not at each article shown.
        static const QRegularExpression fine(QStringLiteral("[ \\r\\n]"));
        const qsizetype f = resto.indexOf(fine);
        if (f >= 0) resto.truncate(f);
        bool ok = false;
        resto.toInt(&ok);
        if (ok) quantita = resto;
    }
    if (quantita.isEmpty() || quantita == QLatin1String("0")) quantita = QStringLiteral("1");
    return quantita;
}

// The length test is strict: with threshold 13, a code of 13 characters takes the "13" template
// and one of 14 takes the "20" template. Models 2 and 4 have a single layout and ignore the
// length. The document reference changes the name for models 1 and 2 alone, and an unknown model
// is treated as model 0.
QString TStEtAnamForm::NomeModello(int modello, int lunghezzaCodice, int soglia, bool conRifDoc)
{
    const bool lungo = lunghezzaCodice > soglia;
    switch (modello) {
    case 1:
        if (conRifDoc) return lungo ? QStringLiteral("StEtic2DArt20.TXT") : QStringLiteral("StEtic2DArt13.TXT");
        return lungo ? QStringLiteral("StEtic2Art20.TXT") : QStringLiteral("StEtic2Art13.TXT");
    case 2: return conRifDoc ? QStringLiteral("StEtic3DArt.TXT") : QStringLiteral("StEtic3Art.TXT");
    case 3: return lungo ? QStringLiteral("StEticArtSmall20.TXT") : QStringLiteral("StEticArtSmall13.TXT");
    case 4: return QStringLiteral("StEticArtCustom1.TXT");
    default: return lungo ? QStringLiteral("StEticArt20.TXT") : QStringLiteral("StEticArt13.TXT");
    }
}

int TStEtAnamForm::Soglia() const
{
    int soglia = 13;
    // The literal 13 is repeated because a failed conversion has already overwritten soglia with
    // 0.
    return interoValido(EditSoglia->text(), soglia) ? soglia : 13;
}

// The path is worked out from the current contents of the controls at each call, so a change of
// model, code or threshold counts from the next print. No document reference is passed, which
// selects the plain templates.
QString TStEtAnamForm::PercorsoModello() const
{
    return PercorsoModelloEtichettaIn(Contesto()->GetV(QStringLiteral("BinDir")),
                                      NomeModello(RadioModello->itemIndex(), int(EditCodice->text().size()), Soglia()));
}

// The statement must stand on a row and have all five columns (ID, CODICE, ESTENSIONE,
// DESCRIZIONE1, NOTE) in its select list. Both queries of this dialog list the same five; a field
// added here has to be added to each of them.
void TStEtAnamForm::mostraArticolo(plat::Statement& s)
{
    IDArticolo = s.fieldByName(QStringLiteral("ID")).asString();
    EditCodice->setText(s.fieldByName(QStringLiteral("CODICE")).asString());
    EditEstensione->setText(s.fieldByName(QStringLiteral("ESTENSIONE")).asString());
    EditDescrizione->setText(s.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
    // The pack quantity follows the article: another article's would print
    // a wrong quantity.
    EditQtaConf->setText(QuantitaDaNote(s.fieldByName(QStringLiteral("NOTE")).asString()));
}

void TStEtAnamForm::LeggiArticolo(const QString& id)
{
    bool numero = false;
    const qint64 chiave = id.trimmed().toLongLong(&numero);
    // Set before the id is checked, so the quantity is 1 even when the id is not a number or no
    // row is found. The other fields and IDArticolo keep their contents in those cases.
    EditQtaConf->setText(QStringLiteral("1"));
    if (!numero) return;
    TTabXForm* ctx = Contesto();
    // The read joins the context's main transaction, starting it if it is not running, and leaves
    // it open.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    s.setSql(QStringLiteral("SELECT ID, CODICE, ESTENSIONE, DESCRIZIONE1, NOTE FROM ANAMAG WHERE ID = :ID"));
    s.setParam(QStringLiteral("ID"), chiave);
    s.execQuery();
    if (!s.eof()) mostraArticolo(s);
}

void TStEtAnamForm::ButtonArticoloClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // Leaves the article shown untouched both when the search window cannot be opened and when it
    // is closed without a choice.
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    LeggiArticolo(r.Valori[QStringLiteral("ID")].toString());
}

// Runs on Enter in the code field as well as in the extension field. The extension orders the rows
// but does not filter them: for a code stored with extensions "A" and "B", typing "B" finds the
// second, while typing "X" finds the row with the lowest ID. A null extension counts as an empty
// one.
void TStEtAnamForm::EditCodiceInvio()
{
    const QString codice = EditCodice->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Of the articles with the code, the one with the extension typed
    // comes first, then the oldest.
    s.setSql(QStringLiteral("SELECT FIRST 1 ID, CODICE, ESTENSIONE, DESCRIZIONE1, NOTE FROM ANAMAG WHERE CODICE = :CODICE"
                            " ORDER BY CASE WHEN COALESCE(ESTENSIONE, '') = :ESTENSIONE THEN 0 ELSE 1 END, ID"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.setParam(QStringLiteral("ESTENSIONE"), EditEstensione->text());
    s.execQuery();
    if (s.eof()) {
        plat::messageDlg(QStringLiteral("Articolo inesistente"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // Also rewrites the code and extension typed with those of the row found, so the fields agree
    // with IDArticolo again.
    mostraArticolo(s);
}

void TStEtAnamForm::ButtonHelpClick()
{
    QStringList righe;
    if (StampanteEtichette) StampanteEtichette->ElencoVariabiliEtichetta(righe);
    plat::messageDlg(righe.join(QLatin1Char('\n')), plat::MsgType::Information, plat::mbOK, 0, this);
}

void TStEtAnamForm::ButtonStampaClick()
{
    if (plat::messageDlg(QStringLiteral("Procedere con la stampa delle etichette?"), plat::MsgType::Confirmation,
                         plat::mbYesNo, 0, this)
        != plat::mrYes)
        return;
    int etichette = 0;
    if (!interoValido(EditNumEtichette->text(), etichette)) {
        EditNumEtichette->setFocus();
        plat::messageDlg(QStringLiteral("Attenzione: Numero etichette non valido"), plat::MsgType::Warning, plat::mbOK, 0,
                         this);
        return;
    }
    // Zero or a negative count ends here without a message, after the confirmation has been given.
    if (etichette <= 0) return;
    if (!StampanteEtichette) {
        plat::messageDlg(TestoFinestraNonDisponibile(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // The printer keeps these fields between prints, so they are set anew before each run. The
    // quantity is passed on as typed, without a numeric check.
    StampanteEtichette->DescrizioneArticolo = EditDescrizione->text();
    StampanteEtichette->QFC = EditQtaConf->text();
    const QString stampante = ComboStampante->currentText();
    const QString modello = PercorsoModello();
    // Index 4, the custom label, goes through StampaEtichettaArticolo; the other models use the
    // raw thermal printing of StampaSuTermica. The choice, like printer, template and date flag,
    // is read once and holds for the whole run.
    const bool motore = RadioModello->itemIndex() == 4;
    const bool data = CheckRiportaData->isChecked();
    // The first label that cannot be printed ends the run: its message is
    // shown once, not once per label.
    for (int n = 0; n < etichette; ++n) {
        const bool fatta = motore ? StampanteEtichette->StampaEtichettaArticolo(stampante, modello, IDArticolo, data)
                                  : StampanteEtichette->StampaSuTermica(stampante, modello, IDArticolo, data);
        if (!fatta) break;
    }
}

void TStEtAnamForm::onClose(plat::CloseAction& action)
{
    // Settings that cannot be stored are not worth a message at closing.
    try {
        TDataModuleWarf* dm = DM();
        dm->SettaValoreTabX(kChiaveModello, QString::number(RadioModello->itemIndex()), true);
        dm->SettaValoreTabX(kChiaveData, CheckRiportaData->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    } catch (const std::exception&) {
    }
    // Deleting the object also takes it off its Qt parent's child list, so the parent does not
    // delete it again. The pointer is cleared because the other methods test it before use.
    delete StampanteEtichette;
    StampanteEtichette = nullptr;
    TFinestraModulo::onClose(action);
}

} // namespace warf
