/*
 * Runs the print dialog for one customer order, from reading the stored settings to saving the
 * user's choices. The constructor adds the order's own controls to the shared dialog, then calls
 * Inizializzazione, which loads settings, picks the print tables for the customization model,
 * prepares them and chooses the layout. Filling then branches on that same model, so the model has
 * to be known before the tables are named, created or filled. The QR image file lives as long as
 * the print session and is removed after it. FormClose writes back part of what was loaded, under
 * the same keys. Two free functions read quantities from tags embedded in notes text.
 */
#include "printing/orders/StOrdCForm.h"

#include <QCheckBox>
#include <cmath>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/qr/QrCode.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/labels/EtichetteOrdini.h"
#include "printing/orders/Kelv2012Ordini.h"
#include "printing/orders/TabelleStampaOrdC.h"

namespace warf {

namespace {

QString unoZero(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// One key serves both the read at set-up and the save on close, so the two cannot drift apart.
const QString kRighePerPagina = QStringLiteral("NumeroRigheOrdCPerPagina");

} // namespace

// ---------------------------------------------------------------- values

std::optional<double> QuantitaUdm2(const QString& note)
{
    if (!note.contains(QStringLiteral("<Q UDM2="))) return std::nullopt;
    QString t = ValoreTagNote(note, QStringLiteral("<Q UDM2=")).trimmed();
    // "<Q UDM2=12,5>" gives "12,5", then "12.5", then 12.5. A thousands separator is not
    // understood: "1.234,5" turns into "1.234.5", the conversion fails and the result is none.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// With "<CtPerPallet=10>", "<PzPerImballo=12>" and a quantity of 300.9, the whole part is 300, the
// divisor is 10 x 12 = 120 and the result is 2.5 pallets. The result is not rounded up to full
// pallets.
std::optional<double> NumeroPallet(bool abilitato, const QString& noteArticolo, double quantita, TQuantitaPallet arrotondamento)
{
    if (!abilitato) return std::nullopt;
    auto valore = [&](const QString& nome, bool& trovato) {
        const qsizetype i = noteArticolo.indexOf(nome);
        trovato = i >= 0;
        if (!trovato) return 0LL;
        // The extra 1 skips a single character after the name, whichever it is. For
        // "<CtPerPallet=40>" at position 0 the name has 12 characters, so reading starts at 13 and
        // yields "40".
        const qsizetype da = i + nome.size() + 1;
        const qsizetype fine = noteArticolo.indexOf(QLatin1Char('>'), da);
        bool ok = false;
        // Without a closing ">" the rest of the notes is taken, which counts only if it is a whole
        // number by itself. Text such as "40 pz" fails to convert and gives 0, which ends as no
        // result through the zero divisor.
        const qlonglong n = (fine < 0 ? noteArticolo.mid(da) : noteArticolo.mid(da, fine - da)).trimmed().toLongLong(&ok);
        return ok ? n : 0LL;
    };
    bool conCartoni = false, conPezzi = false;
    const qlonglong cartoni = valore(QStringLiteral("<CtPerPallet"), conCartoni);
    const qlonglong pezzi = valore(QStringLiteral("<PzPerImballo"), conPezzi);
    // A quantity of 2.9 gives 2 by whole part and 3 by rounding; 2.5 gives 2 either way, and 3.5
    // gives 3 or 4. nearbyint follows the current floating-point rounding mode, which by default
    // sends halves to the even number.
    const qlonglong intera = arrotondamento == TQuantitaPallet::ArrotondataAlPari ? qlonglong(std::nearbyint(quantita)) : qlonglong(quantita);
    // Testing the product here keeps the division below from ever having a zero divisor.
    if (!conCartoni || !conPezzi || intera < 1 || cartoni * pezzi == 0) return std::nullopt;
    const double pallet = double(intera) / double(cartoni * pezzi);
    // The pieces are at least 1 by now, so only a negative value in one of the tags can lead here.
    if (pallet <= 0) return std::nullopt;
    return pallet;
}

// ---------------------------------------------------------------- dialog

TStOrdCForm::TStOrdCForm(QWidget* owner, const QString& id, TDataModuleLert* dm)
    : TStampaDocumentoForm(owner, DescrittoreStampaOrdC(), dm)
{
    // The id must be set before Inizializzazione runs, since its query on ORDC looks the order up
    // by it.
    IdDocumento = id;
    TabellaDocumento = QStringLiteral("ORDC");
    TabellaRigheDocumento = QStringLiteral("RIGHEORDC");

    // The options of the order kind, under the common ones.
    CheckNascondiSconti->hide();
    CheckStampaEtichetta->hide();
    RadioOrdinamento->show();
    int r = LayoutOpzioni->rowCount();
    CheckMettiUbicazioni = new QCheckBox(QStringLiteral("Metti ubicazioni"), GroupOpzioni);
    LayoutOpzioni->addWidget(CheckMettiUbicazioni, r++, 0, 1, 2);
    // The address labels; the QR and notes labels are laid out only.
    Etichette = new TEtichetteIndirizzi(*this, TipoEtichetteOrdC(), LayoutOpzioni);
    ButtonStampaEtichetta = Etichette->ButtonStampaEtichetta;
    r = LayoutOpzioni->rowCount();
    // The raw QR and notes labels, each with its help.
    TEtichetteRawOrdine qr = AggiungiEtichetteRawOrdine(GroupOpzioni, LayoutOpzioni, true);
    ButtonStampaQrCode = qr.Stampa;
    ButtonStampaQrCodeHelp = qr.Aiuto;
    SpinEditCopieQRCode = qr.Copie;
    ButtonStampaEticNote = qr.StampaNote;
    ButtonStampaEticNoteHelp = qr.AiutoNote;
    CheckCopiaSuClipboard = qr.Clipboard;
    // The copies and the clipboard choice are read when a button is clicked, not when the dialog
    // is built, so the label follows the controls as they stand then.
    auto stampa = [this](TEtichettaOrdine tipo) {
        StampaEtichettaOrdine(ModuloDocumenti(), tipo, IdDocumento.toLongLong(), SpinEditCopieQRCode->value(),
                              CheckCopiaSuClipboard->isChecked());
    };
    connect(ButtonStampaQrCode, &QPushButton::clicked, this, [stampa] { plat::runGuarded([&] { stampa(TEtichettaOrdine::QRCliente); }); });
    connect(ButtonStampaEticNote, &QPushButton::clicked, this,
            [stampa] { plat::runGuarded([&] { stampa(TEtichettaOrdine::NoteCliente); }); });
    connect(ButtonStampaQrCodeHelp, &QPushButton::clicked, this, [] { Informazione(AiutoEtichettaOrdine(TEtichettaOrdine::QRCliente)); });
    connect(ButtonStampaEticNoteHelp, &QPushButton::clicked, this,
            [] { Informazione(AiutoEtichettaOrdine(TEtichettaOrdine::NoteCliente)); });
    ButtonImpoMail->setEnabled(false);

    // Last on purpose: the set-up writes to the check box, the spin box and the label controls
    // created above.
    Inizializzazione();
}

TStOrdCForm::~TStOrdCForm() = default;

// Trimming lets stored values with stray blanks still match "1", "U" or "C". The perUtente flag
// must be the same here and where FormClose saves the key, or the saved value would not be the one
// read back.
QString TStOrdCForm::tabX(const char* nome, bool perUtente)
{
    return ModuloDocumenti()->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

bool TStOrdCForm::Orizzontale() const { return TModelloPers(ModelloPersonalizzazione).Kelv(); }

// The order of the steps matters: the model is read before the table names that derive from it,
// and both before CreaTabelle. The ORDC row read in step 5 is used again in step 11 for the
// document type.
void TStOrdCForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // 1.-2. Icon and flags.
    CaricaIcona();
    ModoInterattivo = InElaborazione = false;
    // 4. Rows per page, options, copies, sort.
    EditRighePerPag->setValue(LeggiRighePerPagina(kRighePerPagina));
    RighePerPagina = EditRighePerPag->value();
    // Only "1" ticks the box; an empty or different value leaves it clear.
    CheckMettiPrezzi->setChecked(tabX("MettiPrezziORDC", true) == QLatin1String("1"));
    // A profile of 200 may still choose to print prices, 201 may not. For such a user the box
    // stays clear, so FormClose stores "0".
    if (ctx->ProfiloSicurezzaUtente() > 200) {
        CheckMettiPrezzi->setChecked(false);
        CheckMettiPrezzi->setEnabled(false);
    }
    CheckNascondiIntestazione->setChecked(tabX("NascondiIntestazioneORDC", true) == QLatin1String("1"));
    NumeroCopie = InteroStampa(ctx->GetV(QStringLiteral("NCopieOrdC")), 1);
    {
        const QString o = tabX("StampaOrdinamentoRigheOrdC", true);
        // "U" selects the third entry, "C" the second, and anything else the first. FormClose does
        // not save this choice.
        RadioOrdinamento->setItemIndex(o == QLatin1String("U") ? 2 : o == QLatin1String("C") ? 1 : 0);
    }
    // 5. The line's preview switch.
    const QVariantMap ordine = LeggiRiga(ctx,
                                         QStringLiteral("SELECT A.LINEA, A.TIPODOCUMENTO, L.DISABILITASTSUVIS FROM ORDC A "
                                                        "LEFT JOIN LINEE L ON A.LINEA = L.NOME WHERE A.ID = :ID"),
                                         {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    // The LEFT JOIN keeps the order's row even when its line has no match in LINEE, so the
    // document type is still available below.
    DisabilitaStSuVis = InteroStampa(ordine.value(QStringLiteral("DISABILITASTSUVIS")).toString(), 0);
    // 6. Archive settings and printers: the order's, else the documents',
    // checked against those installed; the system default as it is now.
    AbilitaGenPDF = tabX("AbilitaGenPDFOrdC");
    IDPercorsoPDF = tabX("IDPercorsoPDFOrdC");
    PercorsoParPDF = tabX("PercorsoParPDFOrdC");
    OffsetPDF = tabX("OffsetPDFOrdC");
    LeggiStampanti(QStringLiteral("StampanteOrdC"));
    // The label printer comes from a per-user key that is not specific to customer orders, unlike
    // the print settings above.
    StampanteEtichette = tabX("StampanteEtichetteDDT", true);
    // 7. The print tables of the model.
    ModelloPersonalizzazione = dm->ModelloPersonalizzazioni;
    TabellaStampaTestate = TabellaTestateOrdC(ModelloPersonalizzazione);
    TabellaStampaRighe = TabellaRigheOrdC(ModelloPersonalizzazione);
    // 8. The export button's caption.
    if (!tabX("ExportPDFEtichettaTasto").isEmpty()) ButtonExportPDF->setText(tabX("ExportPDFEtichettaTasto"));
    // 9. The tables made and brought up to date.
    CreaTabelle();
    // 10. QR label copies.
    SpinEditCopieQRCode->setValue(InteroStampa(tabX("OrdC_QRCode_CopieSt"), 1));
    // 11. Photos of the rows.
    {
        // An order without a type skips the query and works on an empty map. Photos are enabled
        // only by a value of exactly 1.
        const QString tipo = ordine.value(QStringLiteral("TIPODOCUMENTO")).toString().trimmed();
        const QVariantMap t = tipo.isEmpty() ? QVariantMap()
                                             : LeggiRiga(ctx, QStringLiteral("SELECT ABILITAFOTO FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
                                                         {{QStringLiteral("T"), tipo}});
        AbilitaFoto = InteroStampa(t.value(QStringLiteral("ABILITAFOTO")).toString(), 0) == 1;
    }
    // The labels: parcels and preview of the user's last print.
    {
        // The stored count is brought into 1 to 999: 0 or a negative number becomes 1, 25 stays 25
        // and 1500 becomes 999.
        const int n = InteroStampa(tabX("StOrdCNumEtic", true), 1);
        EditNumEtichette->setValue(n > 0 ? qMin(n, 999) : 1);
        Etichette->CheckNoAnteprimaEtic->setChecked(tabX("StOrdC_NoAnteprimaEtic", true) == QLatin1String("1"));
        Etichette->Inizializza();
    }
    // 12. "Metti ubicazioni" without its handler, then the layout.
    CheckMettiUbicazioni->setChecked(tabX("MettiUbicazioniORDC", true) == QLatin1String("1"));
    connect(CheckMettiUbicazioni, &QCheckBox::toggled, this, [this] { UpdateReport(); });
    // Needed even though the handler is connected: it was not yet there when the box was set, and
    // a box that does not change emits no signal, so PercorsoReport would stay unset by this
    // class.
    UpdateReport();
}

void TStOrdCForm::UpdateReport()
{
    PercorsoReport = CheckMettiUbicazioni->isChecked() ? FileReport(QStringLiteral("ORDU")) : ReportDellaLinea(QStringLiteral("OrdC"));
}

bool TStOrdCForm::CreaTabelle()
{
    const std::vector<TableDecl> coppia = TabelleStampaOrdC(ModelloPersonalizzazione);
    const TEsitoTabelleStampa esito = PreparaTabelleStampa(
        Contesto()->IBDatabase1, coppia, true,
        {QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa:"),
         QStringLiteral("Errore interno durante l'aggiornamento della tabella di appoggio testate per la stampa:")});
    return esito == TEsitoTabelleStampa::Pronte;
}

bool TStOrdCForm::PopolaTabelle()
{
    if (TModelloPers(ModelloPersonalizzazione).Kelv()) return PopolaTabelleKelv2012();
    // The QR image is made by the filler, once its session has begun.
    try {
        return PopolaTabelleStd();
    } catch (...) {
        // Without a session nothing deletes the image afterwards.
        if (!Sessione()) EliminaFileQRCode();
        // Rethrown so that the caller still learns of the failure. When a session does exist the
        // image is left alone here, because DopoEliminazioneSessione removes it with the session.
        throw;
    }
}

bool TStOrdCForm::PopolaTabelleKelv2012()
{
    // The filler receives a way to start the session rather than a session. The explicit reference
    // return type matters: without it the lambda would return by value instead of handing over the
    // dialog's own session.
    return PopolaTabelleKelvOrdine(ModuloDocumenti(), IdDocumento.toLongLong(), [this]() -> TSessioneStampa& { return NuovaSessione(); },
                                   PoliticaKelvOrdC());
}

TImpostazioniArchivio TStOrdCForm::ImpostazioniArchivio() const
{
    TImpostazioniArchivio imp = TStampaDocumentoForm::ImpostazioniArchivio();
    bool ok = false;
    // The conversion only tests the text. "30" is kept as it is, while an empty text, "abc" or
    // "40000", which is above the 16-bit limit of 32767, is replaced by "0".
    imp.Offset.trimmed().toShort(&ok);
    if (!ok) imp.Offset = QStringLiteral("0");
    return imp;
}

// A failed read must not block the mail: the user is warned and an empty list is returned.
// Exceptions not derived from std::exception still pass through.
QStringList TStOrdCForm::AllegatiMail()
{
    try {
        return FileAllegatiDocumento(Contesto(), IdDocumento.toInt(), TestoTipoCollegamento(TTipoCollegamentoAllegato::OrdC));
    } catch (const std::exception&) {
        Avviso(QStringLiteral("Impossibile leggere gli allegati dell'ordine: la mail parte senza di essi.") + QLatin1Char('\n') +
               plat::exceptionText(std::current_exception()));
        return {};
    }
}

void TStOrdCForm::DopoEliminazioneSessione(bool riuscita)
{
    // After a failed deletion the session may still be in place, so its image is kept.
    if (riuscita) EliminaFileQRCode();
}

// ---------------------------------------------------------------- closing

void TStOrdCForm::FormClose()
{
    TDataModuleLert* dm = ModuloDocumenti();
    SalvaRighePerPagina(kRighePerPagina);
    dm->SettaValoreTabX(QStringLiteral("MettiPrezziORDC"), unoZero(CheckMettiPrezzi), true);
    dm->SettaValoreTabX(QStringLiteral("NascondiIntestazioneORDC"), unoZero(CheckNascondiIntestazione), true);
    dm->SettaValoreTabX(QStringLiteral("MettiUbicazioniORDC"), unoZero(CheckMettiUbicazioni), true);
    // Saved with the per-user flag off, matching how Inizializzazione reads it; the other keys
    // saved here through SettaValoreTabX are per user.
    dm->SettaValoreTabX(QStringLiteral("OrdC_QRCode_CopieSt"), QString::number(SpinEditCopieQRCode->value()), false);
    dm->SettaValoreTabX(QStringLiteral("StOrdCNumEtic"), EditNumEtichette->text(), true);
    dm->SettaValoreTabX(QStringLiteral("StOrdC_NoAnteprimaEtic"), unoZero(Etichette->CheckNoAnteprimaEtic), true);
}

void TStOrdCForm::onClose(plat::CloseAction& action)
{
    // The action is left as received, so saving the choices neither stops nor alters the closing.
    Q_UNUSED(action);
    FormClose();
}

// ---------------------------------------------------------------- opener

void RegistraStampaOrdC()
{
    // The opener gets ownership of each new dialog through the unique_ptr, while the data module
    // is only passed on by pointer. The opening request itself is not used.
    RegistraStampaDocumento(FinestreOrdC::StOrdC(), [](QWidget* padre, const QString& id, TDataModuleLert* dm, const TRichiestaApertura&) {
        return std::make_unique<TStOrdCForm>(padre, id, dm);
    });
}

} // namespace warf
