/*
 * Edits one DATI_SPEDIZ row in a modal dialog and holds the country rules behind the proposed DHL
 * product. The dialog's constructor builds the widgets and then calls leggi to fill them;
 * ButtonOkClick checks the two amounts and writes the row back. Both reach the database through
 * the module slot and share IBTransaction1 of its context, so a read also sees values saved
 * earlier but still uncommitted. The combo wrappers translate between stored codes and list
 * positions, so the dialog loads and saves codes and not the item texts.
 */
#include "documents/core/trasporto/DettSpediz.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

// The text is compared untrimmed, so "FR " gives false. Greece is listed under its ISO code, which
// means the VAT prefix "EL" is not recognised.
bool PaeseUnioneEuropea(const QString& codice)
{
    // Built on the first call and reused by the later ones.
    static const QStringList membri = {"AT", "BE", "BG", "CZ", "CY", "HR", "DK", "EE", "FI", "FR", "DE", "GR", "IE", "IT",
                                       "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "HU"};
    return membri.contains(codice, Qt::CaseSensitive);
}

QString ProdottoDHLProposto(const QString& paese)
{
    // The home test must come first: "IT" is also in the member list and would otherwise get
    // "ECX". So "IT" gives "DSI", "FR" gives "ECX", and "CH" falls through both tests to a null
    // string.
    if (paese.isEmpty() || paese == QLatin1String("IT")) return QStringLiteral("DSI");
    if (PaeseUnioneEuropea(paese)) return QStringLiteral("ECX");
    return QString();
}

// ---------------------------------------------------------------- code boxes

void TComboWrapper::riempi(const QStringList& voci, const QStringList& codici)
{
    // The two lists run in parallel and must have the same length. The empty item takes position
    // 0, so item i + 1 stands for codici_[i]: among the DHL products "ECX" is item 1 and "DSI"
    // item 4.
    codici_ = codici;
    combo_->clear();
    combo_->addItem(QString());
    combo_->addItems(voci);
    combo_->setCurrentIndex(0);
}

QString TComboWrapper::codiceScelto() const
{
    // Qt gives -1 when nothing is selected; that and the empty item 0 both end as an empty string.
    // Item 4 of the DHL list reads codici_[3], "DSI".
    const int i = combo_->currentIndex();
    return i >= 1 && i <= codici_.size() ? codici_[i - 1] : QString();
}

int TComboWrapper::posizione(const QString& codice) const
{
    // Adds 1 for the empty first item. An unknown code gives -1 and not 0, so each subclass can
    // decide what to do with it; the empty string is in neither code list and counts as unknown.
    const int i = codici_.indexOf(codice);
    return i < 0 ? -1 : i + 1;
}

TProdDHL::TProdDHL(QObject* owner, QComboBox* combo) : TComboWrapper(owner, combo)
{
    // Both codes that ProdottoDHLProposto can return, "ECX" and "DSI", are in this list, so its
    // proposal can be passed to SettaValore; its null string then selects the empty item.
    riempi({"EXPRESS WORLDWIDE (eu)", "EXPRESS WORLDWIDE (doc)", "EXPRESS WORLDWIDE (non doc)", "DOMESTIC EXPRESS"},
           {"ECX", "DOX", "WPX", "DSI"});
}

void TProdDHL::SettaValore(const QString& codice)
{
    // The -1 for an unknown code becomes 0 here, since setCurrentIndex(-1) would leave the combo
    // without a current item.
    combo_->setCurrentIndex(std::max(0, posizione(codice)));
}

TMotivoExp::TMotivoExp(QObject* owner, QComboBox* combo) : TComboWrapper(owner, combo)
{
    riempi({"Permanent", "Temporary", "Repair"}, {"P", "T", "R"});
}

void TMotivoExp::SettaValore(const QString& codice)
{
    const int i = posizione(codice);
    // In the dialog the list still stands on its empty item when the record is loaded, so an
    // unknown stored code shows as empty and Valore returns an empty string for it.
    if (i >= 0) combo_->setCurrentIndex(i);
}

// ---------------------------------------------------------------- dialog

namespace {

// A lunghezza of 0 sets no limit, as the read-only fields need. The limit also cuts text set by
// code, so it must not be narrower than the column: a longer stored value would be shown and saved
// back shortened.
QLineEdit* campo(QWidget* parent, int lunghezza, bool soloLettura = false)
{
    auto* e = new QLineEdit(parent);
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    e->setReadOnly(soloLettura);
    return e;
}

// Precondition: the text is blank or parses as a number, because the result of fromText is used
// without a test. ButtonOkClick checks this first. Blank text gives a null variant, so the column
// becomes NULL and not 0.
QVariant importo(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return QVariant();
    return plat::Decimal::fromText(testo)->toVariant();
}

} // namespace

TDettSpedizForm::TDettSpedizForm(QWidget* owner, const QString& idRecord, TDataModuleLert** slotModulo)
    : plat::Dialog(owner), slot_(slotModulo), id_(idRecord)
{
    setObjectName(QStringLiteral("DettSpedizForm"));
    setCaption(QStringLiteral("Dettagli spedizione"));
    if (owner && owner->window()) setWindowIcon(owner->window()->windowIcon());

    // The widgets are children of the dialog and are deleted with it. Those placed in a group box
    // layout move under that box, which the dialog owns in turn.
    EditShipmentReference = campo(this, 12);
    EditIdConsegna = campo(this, 40);
    EditContatto = campo(this, 30);
    ComboProdottoDHL = new QComboBox(this);
    EditValoreDogana = campo(this, 20);
    EditValutaDogana = campo(this, 10);
    ComboMotivoExp = new QComboBox(this);
    EditIvaMittente = campo(this, 30);
    EditValoreContrassegno = campo(this, 20);
    CheckRichiestaContrassegno = new QCheckBox(QStringLiteral("Richiesta contrassegno"), this);
    EditValutaContrassegno = campo(this, 3);
    EditModoIncasso = campo(this, 1);
    EditDescrizione = campo(this, 30);
    EditNote1 = campo(this, 64);
    EditNote2 = campo(this, 64);
    EditIdExport = campo(this, 0, true);
    EditDataExport = campo(this, 0, true);
    EditSoggettoExport = campo(this, 0, true);
    EditRifOrdDest = campo(this, 0, true);
    EditStatusSpediz = campo(this, 0, true);
    CheckStatusElab = new QCheckBox(QStringLiteral("Status elab."), this);
    // A check box has no read-only mode, so it is disabled to keep the user from changing it.
    CheckStatusElab->setEnabled(false);
    // The wrappers fill their lists in the constructor, so the combo boxes must exist before them.
    ProdottoDHL = new TProdDHL(this, ComboProdottoDHL);
    MotivoExp = new TMotivoExp(this, ComboMotivoExp);
    for (QLineEdit* e : {EditValoreDogana, EditValoreContrassegno}) PuntoInVirgola(e);

    auto* radice = new QVBoxLayout(this);
    auto* spedizione = new QGridLayout;
    ButtonProponi = new QPushButton(QStringLiteral("Proponi"), this);
    auto* etichettaConsegna = EtichettaPulsante(QStringLiteral("Id. consegna raggr."), EditIdConsegna, this);
    int r = 0;
    // Places one row and moves r on. r is captured by reference and carries over between calls, so
    // it has to go back to 0 before each group box fills its own grid.
    auto riga = [&](QGridLayout* g, QWidget* etichetta, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(etichetta, r, 0);
        g->addWidget(w, r, 1);
        if (extra) g->addWidget(extra, r, 2);
        ++r;
    };
    riga(spedizione, EtichettaPulsante(QStringLiteral("Shipment reference"), EditShipmentReference, this), EditShipmentReference);
    riga(spedizione, etichettaConsegna, EditIdConsegna, ButtonProponi);
    riga(spedizione, EtichettaPulsante(QStringLiteral("Contatto"), EditContatto, this), EditContatto);
    riga(spedizione, EtichettaPulsante(QStringLiteral("Prodotto DHL"), ComboProdottoDHL, this), ComboProdottoDHL);
    riga(spedizione, EtichettaPulsante(QStringLiteral("IVA mittente"), EditIvaMittente, this), EditIvaMittente);
    riga(spedizione, EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, this), EditDescrizione);
    riga(spedizione, EtichettaPulsante(QStringLiteral("Note"), EditDescrizione, this), EditNote1);
    // The second note line has no label, so it bypasses riga and must advance r itself.
    spedizione->addWidget(EditNote2, r++, 1);
    radice->addLayout(spedizione);

    auto* dogana = new QGroupBox(QStringLiteral("Dati doganali"), this);
    auto* gd = new QGridLayout(dogana);
    r = 0;
    riga(gd, EtichettaPulsante(QStringLiteral("Valore per dogana"), EditValoreDogana, dogana), EditValoreDogana);
    riga(gd, EtichettaPulsante(QStringLiteral("Valuta per dogana"), EditValutaDogana, dogana), EditValutaDogana);
    riga(gd, EtichettaPulsante(QStringLiteral("Motivo esportazione"), ComboMotivoExp, dogana), ComboMotivoExp);
    radice->addWidget(dogana);

    auto* contrassegno = new QGroupBox(QStringLiteral("Dati contrassegno"), this);
    auto* gc = new QGridLayout(contrassegno);
    r = 0;
    // The check box spans both columns of row 0; the amount below it therefore starts at row 1.
    gc->addWidget(CheckRichiestaContrassegno, r++, 0, 1, 2);
    riga(gc, EtichettaPulsante(QStringLiteral("Valore"), EditValoreContrassegno, contrassegno), EditValoreContrassegno);
    riga(gc, EtichettaPulsante(QStringLiteral("Valuta"), EditValutaContrassegno, contrassegno), EditValutaContrassegno);
    riga(gc, EtichettaPulsante(QStringLiteral("Modo incasso"), EditModoIncasso, contrassegno), EditModoIncasso);
    radice->addWidget(contrassegno);

    auto* export_ = new QGroupBox(QStringLiteral("Export"), this);
    auto* fe = new QFormLayout(export_);
    fe->addRow(QStringLiteral("Id. export"), EditIdExport);
    fe->addRow(QStringLiteral("Data export"), EditDataExport);
    fe->addRow(QStringLiteral("Soggetto export"), EditSoggettoExport);
    fe->addRow(QStringLiteral("Rif. ord. dest."), EditRifOrdDest);
    fe->addRow(QStringLiteral("Status spedizione"), EditStatusSpediz);
    fe->addRow(QString(), CheckStatusElab);
    radice->addWidget(export_);

    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }, this); });
    // The label of the consignment id is a button too and does the same as the one beside the
    // field.
    for (QPushButton* b : {ButtonProponi, etichettaConsegna})
        connect(b, &QPushButton::clicked, this, [this] { ProponiClick(); });
    // Has to come last, since it writes into the widgets and wrappers created above.
    leggi();
}

void TDettSpedizForm::leggi()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The left join keeps the shipment readable when no DDT row matches ID_DOC; only the status is
    // then empty.
    q.setSql(QStringLiteral("SELECT S.*, D.STATUS_SPEDIZ FROM DATI_SPEDIZ S LEFT JOIN DDT D ON D.ID = S.ID_DOC "
                            "WHERE S.ID = :ID"));
    bool ok = false;
    // An id that is not a whole number, the empty string included, ends the load here with the
    // fields still blank.
    q.setParam(QStringLiteral("ID"), id_.trimmed().toLongLong(&ok));
    if (!ok) return;
    q.open();
    if (q.eof()) return;
    auto testo = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    EditShipmentReference->setText(testo("SHIPMENTREFERENCE"));
    EditIdConsegna->setText(testo("IDENTIFICATIVOCONSEGNARAGGRUPP"));
    EditContatto->setText(testo("CONTATTO"));
    ProdottoDHL->SettaValore(testo("CODICEPRODOTTODHL"));
    EditValoreDogana->setText(testo("VALOREPERDOGANA"));
    EditValutaDogana->setText(testo("VALUTAPERDOGANA"));
    MotivoExp->SettaValore(testo("MOTIVOESPORTAZIONE"));
    EditIvaMittente->setText(testo("IVAMITTENTE"));
    EditValoreContrassegno->setText(testo("VALORECONTRASSEGNO"));
    CheckRichiestaContrassegno->setChecked(testo("FLAGRICHIESTACONTRASSEGNO") == QLatin1String("1"));
    EditValutaContrassegno->setText(testo("VALUTACONTRASSEGNO"));
    EditModoIncasso->setText(testo("MODOINCASSOCONTRASSEGNO"));
    EditDescrizione->setText(testo("DESCRIZIONE"));
    EditNote1->setText(testo("NOTE1"));
    EditNote2->setText(testo("NOTE2"));
    EditIdExport->setText(testo("IDENTIFICATIVO_EXPORT"));
    EditDataExport->setText(testo("DATA_EXPORT"));
    EditSoggettoExport->setText(testo("SOGGETTO_EXPORT"));
    EditRifOrdDest->setText(testo("RIF_ORD_DEST"));
    EditStatusSpediz->setText(testo("STATUS_SPEDIZ"));
    CheckStatusElab->setChecked(testo("STATUS_ELAB") == QLatin1String("1"));
}

void TDettSpedizForm::ProponiClick()
{
    // Replaces whatever the id field held. The reference has at most 12 characters and the target
    // takes 40, so nothing is cut; the focus then lets the user adjust the copy.
    EditIdConsegna->setText(EditShipmentReference->text());
    EditIdConsegna->setFocus();
}

void TDettSpedizForm::ButtonOkClick()
{
    // Blank counts as valid and is stored as NULL. The parser is the one importo uses, so a text
    // accepted here can be converted there.
    auto valido = [](QLineEdit* e) { return e->text().trimmed().isEmpty() || plat::Decimal::fromText(e->text()).has_value(); };
    if (!valido(EditValoreDogana)) {
        plat::messageDlg(QStringLiteral("Impostare un importo valido per \"Valore per dogana\" (Dati doganali)"), plat::MsgType::Warning,
                         plat::mbOK);
        EditValoreDogana->setFocus();
        // Returning without a modal result keeps the dialog open, before the transaction has been
        // touched.
        return;
    }
    if (!valido(EditValoreContrassegno)) {
        plat::messageDlg(QStringLiteral("Impostare un importo valido per \"Valore\" (Dati contrassegno)"), plat::MsgType::Warning,
                         plat::mbOK);
        EditValoreContrassegno->setFocus();
        return;
    }
    TTabXForm* ctx = (*slot_)->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Only the editable columns are listed; the export and status fields shown in the dialog
        // are not written back.
        st.setSql(QStringLiteral(
            "UPDATE DATI_SPEDIZ SET SHIPMENTREFERENCE = :SR, IDENTIFICATIVOCONSEGNARAGGRUPP = :IC, CONTATTO = :CO, "
            "CODICEPRODOTTODHL = :PD, VALOREPERDOGANA = :VD, VALUTAPERDOGANA = :UD, MOTIVOESPORTAZIONE = :ME, "
            "IVAMITTENTE = :IM, VALORECONTRASSEGNO = :VC, FLAGRICHIESTACONTRASSEGNO = :FC, VALUTACONTRASSEGNO = :UC, "
            "MODOINCASSOCONTRASSEGNO = :MI, DESCRIZIONE = :DE, NOTE1 = :N1, NOTE2 = :N2 WHERE ID = :ID"));
        st.setParam(QStringLiteral("SR"), TestoONull(EditShipmentReference->text()));
        st.setParam(QStringLiteral("IC"), TestoONull(EditIdConsegna->text()));
        st.setParam(QStringLiteral("CO"), TestoONull(EditContatto->text()));
        st.setParam(QStringLiteral("PD"), TestoONull(ProdottoDHL->Valore()));
        st.setParam(QStringLiteral("VD"), importo(EditValoreDogana->text()));
        st.setParam(QStringLiteral("UD"), TestoONull(EditValutaDogana->text()));
        st.setParam(QStringLiteral("ME"), TestoONull(MotivoExp->Valore()));
        st.setParam(QStringLiteral("IM"), TestoONull(EditIvaMittente->text()));
        st.setParam(QStringLiteral("VC"), importo(EditValoreContrassegno->text()));
        // leggi ticks the box only for "1", so the values written here must stay in step with that
        // test.
        st.setParam(QStringLiteral("FC"), CheckRichiestaContrassegno->isChecked() ? 1 : 0);
        st.setParam(QStringLiteral("UC"), TestoONull(EditValutaContrassegno->text()));
        st.setParam(QStringLiteral("MI"), TestoONull(EditModoIncasso->text()));
        st.setParam(QStringLiteral("DE"), TestoONull(EditDescrizione->text()));
        st.setParam(QStringLiteral("N1"), TestoONull(EditNote1->text()));
        st.setParam(QStringLiteral("N2"), TestoONull(EditNote2->text()));
        st.setParam(QStringLiteral("ID"), id_.trimmed().toLongLong());
        st.execute();
    } catch (const std::exception& e) {
        // The transaction is not rolled back: it is shared, and a rollback would also drop other
        // pending changes. The dialog stays open for another attempt.
        plat::messageDlg(QStringLiteral("Salvataggio dati fallito:\r") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
        return;
    }
    // Not committed here: the transport data's save commits it.
    setModalResult(plat::mrOk);
}

} // namespace warf
