/*
 * Edits the DHL data kept inside the NOTE text of a document row, and exports the data of all rows
 * to a text file. IntegrazioniDHLRiga reads the record from the current row's notes, or proposes
 * one from the row's own columns, passes it through the modal dialog and writes the result back
 * into the same notes. In the dialog LoadRecord fills the fields, Controlla checks them when Ok is
 * pressed, and BuildRecord turns them into a new record. EsportaDHLRighe works without the dialog,
 * collecting the record of each row that has one.
 */
#include "documents/core/rows/IntegrDHLForm.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/rows/SceltaRiga.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The empty entry must stay first: LoadRecord falls back to index 0 for a type that is not in the
// list.
const char* const kTipiRiferimento[] = {"", "AFE", "BRD", "MAK", "MID", "SE", "SON"};

QString senzaDuePunti(const QString& etichetta)
{
    QString s = etichetta;
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s;
}

} // namespace

TFTIntegrDHLForm::TFTIntegrDHLForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("FTIntegrDHLForm"));
    setCaption(QStringLiteral("Integrazioni DHL"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));

    auto* principale = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    principale->addLayout(campi);
    // Creates a field with its label and adds it to the form, so the order of the calls is the
    // order on screen. A `lunghezza` of 0 sets no limit of its own. Labels go through UTF-8
    // because some hold accented letters; object names are plain ASCII.
    auto casella = [&](const char* nome, const char* etichetta, int lunghezza) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        // Room for a description of 40 characters before it scrolls.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * (lunghezza > 35 ? 40 : 20));
        campi->addRow(QString::fromUtf8(etichetta), e);
        return e;
    };
    using R = TDHLShipmentFileRecord;
    EditNArtUnivoco = casella("EditNArtUnivoco", "N° articolo univoco:", 0);
    EditArticolo = casella("EditArticolo", "Articolo:", 0);
    EditDescrizione = casella("EditDescrizione", "Descrizione:", R::LunghezzaDescrizione);
    EditCodMateriaPrima = casella("EditCodMateriaPrima", "Cod. materia prima:", R::LunghezzaMateriaPrima);
    EditQuantita = casella("EditQuantita", "Quantità:", 0);
    EditUnita = casella("EditUnita", "Unità:", R::LunghezzaUnita);
    EditValore = casella("EditValore", "Valore:", 0);
    EditValuta = casella("EditValuta", "Valuta:", R::LunghezzaValuta);
    EditPeso = casella("EditPeso", "Peso:", 0);
    EditPeso2 = casella("EditPeso2", "Peso 2:", 0);
    EditNazioneOrigine = casella("EditNazioneOrigine", "Nazione di origine:", R::LunghezzaNazione);
    ComboRiferimentoTipo = new QComboBox(this);
    ComboRiferimentoTipo->setObjectName(QStringLiteral("ComboRiferimentoTipo"));
    for (const char* t : kTipiRiferimento) ComboRiferimentoTipo->addItem(QString::fromLatin1(t));
    campi->addRow(QStringLiteral("Riferimento tipo:"), ComboRiferimentoTipo);
    EditRiferimentoDettagli = casella("EditRiferimentoDettagli", "Riferimento dettagli:", R::LunghezzaDettagliRif);
    // These two are shown for information only. Without focus the Tab key skips them, and
    // BuildRecord does not read their text.
    for (QLineEdit* e : {EditNArtUnivoco, EditPeso2}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    PuntoInVirgola(EditValore);
    PuntoInVirgola(EditPeso);

    auto* tax = new QHBoxLayout;
    gruppoTax_ = new QButtonGroup(this);
    RadioTaxSi = new QRadioButton(QStringLiteral("Si"), this);
    RadioTaxNo = new QRadioButton(QStringLiteral("No"), this);
    RadioTaxVuoto = new QRadioButton(QStringLiteral("Vuoto"), this);
    RadioTaxSi->setObjectName(QStringLiteral("RadioTaxSi"));
    RadioTaxNo->setObjectName(QStringLiteral("RadioTaxNo"));
    RadioTaxVuoto->setObjectName(QStringLiteral("RadioTaxVuoto"));
    for (QRadioButton* r : {RadioTaxSi, RadioTaxNo, RadioTaxVuoto}) {
        gruppoTax_->addButton(r);
        tax->addWidget(r);
    }
    // One button is checked from the start, so the three states stay distinct: BuildRecord stores
    // "Y", "N" or an empty text.
    RadioTaxVuoto->setChecked(true);
    campi->addRow(QStringLiteral("Tax paid:"), tax);

    // This call supplies ButtonOk and ButtonCancel, so it has to come before they are named and
    // connected.
    principale->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Ok closes only once the checks pass.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot. The error is shown here and the dialog
        // stays open with what was typed.
        try {
            OkClick();
        } catch (const std::exception& e) {
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK, 0, this);
        }
    });
    // Taken last, when all the rows are in the layout; a widget added after this would not be
    // counted in the size.
    setFixedSize(sizeHint());
    setCentredOnScreen(true);
}

void TFTIntegrDHLForm::LoadRecord(const TDHLShipmentFileRecord& r)
{
    // Both are kept as loaded and not read back from the fields, so the formatting of Weight2 as
    // text cannot alter its value.
    numeroArticolo_ = r.ItemNumber;
    peso2_ = r.Weight2;
    EditNArtUnivoco->setText(r.ItemNumber);
    EditArticolo->setText(r.Article);
    EditDescrizione->setText(r.Description());
    EditCodMateriaPrima->setText(r.RawMaterialCode());
    // A quantity of 0 is shown as an empty field, which BuildRecord reads back as 0.
    EditQuantita->setText(r.Quantity == 0 ? QString() : QString::number(r.Quantity));
    EditUnita->setText(r.Unit());
    EditValore->setText(TDHLShipmentFileRecord::TestoNumero(r.Value));
    EditValuta->setText(r.Currency());
    EditPeso->setText(TDHLShipmentFileRecord::TestoNumero(r.Weight));
    EditPeso2->setText(TDHLShipmentFileRecord::TestoNumero(r.Weight2));
    EditNazioneOrigine->setText(r.CountryOfOrigin());
    const int i = ComboRiferimentoTipo->findText(r.ReferenceType());
    ComboRiferimentoTipo->setCurrentIndex(i < 0 ? 0 : i);
    EditRiferimentoDettagli->setText(r.ReferenceDetails());
    (r.TaxPaid() == QLatin1String("Y") ? RadioTaxSi : r.TaxPaid() == QLatin1String("N") ? RadioTaxNo : RadioTaxVuoto)
        ->setChecked(true);
}

// Text that is not a number becomes 0 here without any notice. Controlla therefore has to refuse
// such text before the record is used; an empty field is accepted and also gives 0.
std::unique_ptr<TDHLShipmentFileRecord> TFTIntegrDHLForm::BuildRecord() const
{
    auto r = std::make_unique<TDHLShipmentFileRecord>();
    // The read-only fields go back as they were loaded.
    r->ItemNumber = numeroArticolo_;
    r->Weight2 = peso2_;
    r->Article = EditArticolo->text();
    r->SetDescription(EditDescrizione->text());
    r->SetRawMaterialCode(EditCodMateriaPrima->text());
    r->Quantity = EditQuantita->text().trimmed().toInt();
    r->SetUnit(EditUnita->text());
    double v = 0;
    r->Value = TDHLShipmentFileRecord::LeggiNumero(EditValore->text(), v) ? v : 0;
    r->SetCurrency(EditValuta->text());
    v = 0;
    r->Weight = TDHLShipmentFileRecord::LeggiNumero(EditPeso->text(), v) ? v : 0;
    r->SetCountryOfOrigin(EditNazioneOrigine->text());
    r->SetReferenceType(ComboRiferimentoTipo->currentText());
    r->SetReferenceDetails(EditRiferimentoDettagli->text());
    r->SetTaxPaid(RadioTaxSi->isChecked() ? QStringLiteral("Y") : RadioTaxNo->isChecked() ? QStringLiteral("N") : QString());
    return r;
}

// Returns the message of the first check that fails, or an empty text when the form can be
// accepted. The number checks must come before BuildRecord: a quantity typed as "12a" would become
// 0 there and the record could no longer show that it was wrong.
QString TFTIntegrDHLForm::Controlla() const
{
    // The line has no escape: "|" would split a field, ">" end the tag.
    const std::pair<QLineEdit*, const char*> testi[] = {
        {EditArticolo, "Articolo:"},       {EditDescrizione, "Descrizione:"},
        {EditCodMateriaPrima, "Cod. materia prima:"}, {EditUnita, "Unità:"},
        {EditValuta, "Valuta:"},           {EditNazioneOrigine, "Nazione di origine:"},
        {EditRiferimentoDettagli, "Riferimento dettagli:"}};
    for (const auto& [e, etichetta] : testi)
        if (e->text().contains(QLatin1Char('|')) || e->text().contains(QLatin1Char('>')))
            return QStringLiteral("Carattere non ammesso (| o >) nel campo ") + senzaDuePunti(QString::fromUtf8(etichetta));
    // Only whole numbers pass: "3" is accepted, "3,5" is not. Empty means no quantity.
    const QString q = EditQuantita->text().trimmed();
    if (!q.isEmpty()) {
        bool ok = false;
        q.toInt(&ok);
        if (!ok) return QStringLiteral("Quantità non valida");
    }
    double v = 0;
    if (!EditValore->text().trimmed().isEmpty() && !TDHLShipmentFileRecord::LeggiNumero(EditValore->text(), v))
        return QStringLiteral("Valore non valido");
    if (!EditPeso->text().trimmed().isEmpty() && !TDHLShipmentFileRecord::LeggiNumero(EditPeso->text(), v))
        return QStringLiteral("Peso non valido");
    // What is left to check belongs to the record itself, so it is built from the fields and asked
    // for its own error.
    return BuildRecord()->Errore();
}

void TFTIntegrDHLForm::OkClick()
{
    const QString errore = Controlla();
    if (!errore.isEmpty()) {
        plat::messageDlg(errore, plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // Reached only with no error. It ends exec() with a true result, after which
    // IntegrazioniDHLRiga builds the record again from the same fields.
    accept();
}

void IntegrazioniDHLRiga(plat::MemTable& righe, QWidget* genitore, const QString& colonnaQuantita)
{
    if (SenzaRighe(righe, genitore)) return;
    // Pending changes are settled before the notes are read. A newly inserted row that nobody has
    // touched is dropped instead of being stored.
    if (righe.isEditing()) {
        if (righe.state() == plat::Dataset::Insert && !righe.modified())
            righe.cancel();
        else
            righe.post();
    }
    // Asked again because the cancel above may have removed the only row.
    if (SenzaRighe(righe, genitore)) return;
    const QString note = CampoRigaCorrente(righe, "NOTE");
    std::unique_ptr<TDHLShipmentFileRecord> r = ReadDHLRecord(note);
    // No record in the notes: one is proposed from the row. The user can still correct it, and
    // nothing is written unless the dialog is confirmed.
    if (!r) {
        r = std::make_unique<TDHLShipmentFileRecord>();
        r->Article = QStringLiteral("INV_ITEM");
        r->SetDescription(CampoRigaCorrente(righe, "DESCRIZIONE"));
        double n = 0;
        plat::strToFloat(CampoRigaCorrente(righe, colonnaQuantita.toLatin1().constData()), n);
        // The record holds whole pieces, so the row's quantity is rounded to the nearest, halves
        // away from zero: 2.5 becomes 3 and 2.4 becomes 2.
        r->Quantity = int(std::lround(n));
        const QString udm = CampoRigaCorrente(righe, "UDM");
        // The unit "NR", in either case, is proposed as "EA"; other units pass unchanged.
        r->SetUnit(udm.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EA") : udm);
        n = 0;
        plat::strToFloat(CampoRigaCorrente(righe, "IMPORTO"), n);
        r->Value = n;
        r->SetCurrency(QStringLiteral("EUR"));
    }
    TFTIntegrDHLForm dialogo(genitore);
    dialogo.LoadRecord(*r);
    // Cancelling leaves the notes as they were, though an edit pending at the start has already
    // been posted.
    if (!dialogo.exec()) return;
    const std::unique_ptr<TDHLShipmentFileRecord> nuovo = dialogo.BuildRecord();
    if (!righe.isEditing()) righe.edit();
    // The original notes are passed along with the new record, since the record is only a part of
    // that text.
    righe.fieldByName(QStringLiteral("NOTE")).setValue(WriteDHLRecord(note, *nuovo));
    righe.post();
}

QString EsportaDHLRighe(plat::MemTable& righe, const QString& nomeFile)
{
    TDHLShipmentFile file;
    // The extension after the name's last dot, when there is one, becomes ".txt".
    QString nome = nomeFile;
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "out/ordine.csv" becomes "out/ordine.txt", while
    // "v1.2/ordine" keeps its folder and becomes "v1.2/ordine.txt".
    if (punto > nome.lastIndexOf(QLatin1Char('/'))) nome.truncate(punto);
    nome += QStringLiteral(".txt");
    // The rows are read where they lie: walking the cursor over them would
    // run every row's scroll steps.
    if (righe.isEditing()) righe.post();
    // Without a NOTE column the index is negative and no row is read; the file is then saved
    // without records.
    const int nota = righe.fieldIndex(QStringLiteral("NOTE"));
    for (int i = 0; nota >= 0 && i < righe.recordCount(); ++i) {
        const QVariant v = righe.rowValue(i, nota);
        // Rows whose notes hold no record are skipped, a null note being read as an empty text.
        if (const auto r = ReadDHLRecord(v.isNull() ? QString() : v.toString())) file.Add(*r);
    }
    // The cursor ends on the first row, wherever it stood before the export.
    if (!righe.isEmpty()) righe.first();
    file.SaveToFile(nome);
    // The caller gets the name actually written, which can differ from the one it passed.
    return nome;
}

} // namespace warf
