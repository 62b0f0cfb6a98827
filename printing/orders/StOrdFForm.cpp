/*
 * Runs the print dialog of a supplier order: it adapts the shared document-print dialog, loads its
 * stored settings, chooses the print tables and report file, and fills those tables when a print
 * asks for it. The constructor builds the controls, then Inizializzazione loads them, and
 * SettaModalitaStampa2 overrides part of the result for the second layout. Layout never changes,
 * while Numerata is worked out again at each standard fill and decides which table pair is in use.
 * FormClose writes the options back under the keys they were read from. SecondaUnitaOrdF stands
 * apart, a pure function that reads a row's second unit out of its notes.
 */
#include "printing/orders/StOrdFForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/labels/EtichetteOrdini.h"
#include "printing/orders/Kelv2012Ordini.h"
#include "printing/orders/TabelleStampaOrdF.h"

namespace warf {

namespace {

// The stored form of an option. Inizializzazione tests the same settings against "1", so the two
// spellings must stay in step.
QString unoZero(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The declaration of one of the dialog's print tables by name.
const TableDecl* catalogoTabella(const QString& nome)
{
    // CreaTabelle knows its tables by name alone and comes here for their columns. A new layout's
    // pair must be added to this list, or its name ends in the fallback below.
    for (const TableDecl* t : {&TabellaStOrdFTestate(), &TabellaStOrdFRighe(), &TabellaStOrdF2Testate(), &TabellaStOrdF2Righe(),
                               &TabellaStOrdF3Testate(), &TabellaStOrdF3Righe()})
        if (t->name == nome) return t;
    // An unknown name yields the standard header's declaration, so the result is never null and
    // callers may dereference it.
    return &TabellaStOrdFTestate();
}

// The text of a key of the second-unit tag up to its end mark; empty when
// the key or the end mark is missing.
QString valoreTag(const QString& note, const QString& chiave, QChar fine)
{
    // The search starts at the beginning of the notes for each key, so the keys may come in any
    // order and other text may surround the tag.
    const qsizetype i = note.indexOf(chiave);
    if (i < 0) return QString();
    const qsizetype da = i + chiave.size();
    // The end mark is looked for after the key, not before it. With ";QUDM2=" the key itself opens
    // with ";", which would otherwise be found as its own end.
    const qsizetype a = note.indexOf(fine, da);
    return a < 0 ? QString() : note.mid(da, a - da).trimmed();
}

// Reads a number written with a decimal comma or point: "2,5" gives 2.5. Thousands separators are
// not understood, as "1.234,5" turns into "1.234.5" and fails. Empty text fails too, so callers
// can tell "no number" from zero.
std::optional<double> numero(QString t)
{
    t = t.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Compares text, not value: "0" counts as zero here, "0,00" does not.
bool vuotoOZero(const QString& t) { return t.isEmpty() || t == QLatin1String("0"); }

} // namespace

// ---------------------------------------------------------------- values

TSecondaUnitaOrdF SecondaUnitaOrdF(const QString& note, const QVariant& udm, const QVariant& quantita, const QVariant& prezzo,
                                   const QVariant& importo, double sconto1, double sconto2, double sconto3)
{
    // Starts from the row's own values, so whatever the tag lacks or holds unreadably is left as
    // the row has it.
    TSecondaUnitaOrdF r{udm, quantita, prezzo, importo, false};
    // In "<UDM2=KG;QUDM2=2,5;PREZZOUNIT_UDM2=10>" the three reads give "KG", "2,5" and "10". The
    // unit ends at the same ";" that opens the quantity's key, and the price needs the closing ">"
    // to be found.
    const QString u = valoreTag(note, QStringLiteral("<UDM2="), QLatin1Char(';'));
    const QString q = valoreTag(note, QStringLiteral(";QUDM2="), QLatin1Char(';'));
    const QString p = valoreTag(note, QStringLiteral(";PREZZOUNIT_UDM2="), QLatin1Char('>'));
    if (!u.isEmpty()) r.Udm = u;
    const std::optional<double> vq = numero(q), vp = numero(p);
    if (!vuotoOZero(q) && vq) r.Quantita = *vq;
    // Without a usable price the amount is not recalculated, even when the tag has changed the
    // quantity.
    if (!vuotoOZero(p) && vp) {
        r.Prezzo = *vp;
        if (!vq) {
            // No quantity to multiply: the row's quantity and amount stay.
            r.Quantita = quantita;
            r.QuantitaIllegibile = true;
            return r;
        }
        // The discounts apply one after the other, not as a sum. Price 10, quantity 2.5 and
        // discounts 10, 5 and 0 give 25 x 0.90 x 0.95 = 21.375.
        r.Importo = *vp * *vq * (1 - sconto1 / 100) * (1 - sconto2 / 100) * (1 - sconto3 / 100);
    }
    return r;
}

// ---------------------------------------------------------------- dialog

TStOrdFForm::TStOrdFForm(QWidget* owner, const QString& id, TDataModuleLert* dm, TLayoutOrdF layout)
    : TStampaDocumentoForm(owner, DescrittoreStampaOrdF(), dm), Layout(layout)
{
    // The identity of the document comes first, because Inizializzazione, at the end of this
    // constructor, already queries the order by IdDocumento.
    IdDocumento = id;
    TabellaDocumento = QStringLiteral("ORDF");
    TabellaRigheDocumento = QStringLiteral("RIGHEORDF");
    TipoCliFor = QStringLiteral("F");
    ColonnaSoggetto = QStringLiteral("CODICECLIENTE");

    // The options of the supplier order, under the common ones.
    CheckNascondiSconti->hide();
    // These controls belong to the base dialog, so they are hidden, not deleted.
    CheckStampaEtichetta->hide();
    LabelNumEtichette->hide();
    EditNumEtichette->hide();
    LabelCopieEticPerCollo->hide();
    EditCopieEticPerCollo->hide();
    LabelPrezziInDDT->hide();
    RadioOrdinamento->show();
    // The first free row below the common options. Each control added takes one row and moves the
    // counter on, so the order of these statements is the order on screen.
    int r = LayoutOpzioni->rowCount();
    CheckMettiUbicazioni = new QCheckBox(QStringLiteral("Metti ubicazioni"), GroupOpzioni);
    LayoutOpzioni->addWidget(CheckMettiUbicazioni, r++, 0, 1, 2);
    CheckNascondiCodice = new QCheckBox(QStringLiteral("Nascondi Codice"), GroupOpzioni);
    LayoutOpzioni->addWidget(CheckNascondiCodice, r++, 0, 1, 2);
    CheckNascondiCodice2 = new QCheckBox(QStringLiteral("Nascondi Codice2"), GroupOpzioni);
    LayoutOpzioni->addWidget(CheckNascondiCodice2, r++, 0, 1, 2);
    CheckAggiungiAllegati = new QCheckBox(QStringLiteral("Aggiungi tutti gli allegati del doc. a mail"), GroupOpzioni);
    CheckAggiungiAllegati->setLayoutDirection(Qt::RightToLeft);
    LayoutOpzioni->addWidget(CheckAggiungiAllegati, r++, 0, 1, 2, Qt::AlignLeft);
    // The raw QR label with its help.
    TEtichetteRawOrdine qr = AggiungiEtichetteRawOrdine(GroupOpzioni, LayoutOpzioni, false);
    ButtonStampaQrCode = qr.Stampa;
    ButtonStampaQrCodeHelp = qr.Aiuto;
    SpinEditCopieQRCode = qr.Copie;
    CheckCopiaSuClipboard = qr.Clipboard;
    // Copies and the clipboard choice are read at the click, so the label follows what the dialog
    // shows at that moment.
    connect(ButtonStampaQrCode, &QPushButton::clicked, this, [this] {
        plat::runGuarded([&] {
            StampaEtichettaOrdine(ModuloDocumenti(), TEtichettaOrdine::QRFornitore, IdDocumento.toLongLong(),
                                  SpinEditCopieQRCode->value(), CheckCopiaSuClipboard->isChecked());
        });
    });
    connect(ButtonStampaQrCodeHelp, &QPushButton::clicked, this, [] { Informazione(AiutoEtichettaOrdine(TEtichettaOrdine::QRFornitore)); });
    ButtonImpoMail->setEnabled(false);

    // Must follow the creation of the controls, since it sets their values through the pointers
    // assigned above.
    Inizializzazione();
    // Comes after Inizializzazione on purpose: it takes the report folder from the PercorsoReport
    // set there and overrides options just loaded from the settings.
    if (Layout == TLayoutOrdF::Secondo) SettaModalitaStampa2();
}

TStOrdFForm::~TStOrdFForm() = default;

// Reads one setting through the documents module. Trimming lets the comparisons with "1" and the
// tests for empty text ignore stray blanks. perUtente has to match the flag FormClose stores the
// same key with.
QString TStOrdFForm::tabX(const char* nome, bool perUtente)
{
    return ModuloDocumenti()->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

// Loading in SettaModalitaStampa2 and saving in FormClose both go through this key, so a count
// changed in the second layout does not overwrite the standard one.
QString TStOrdFForm::chiaveRighePerPagina() const
{
    return Layout == TLayoutOrdF::Secondo ? QStringLiteral("NumeroRigheORDF2PerPagina") : QStringLiteral("NumeroRigheOrdFPerPagina");
}

// Loads the stored settings into the controls, picks and prepares the print tables, then sets the
// report path. The order matters: the model is needed for Numerata, Numerata for the table names,
// and the names for CreaTabelle.
void TStOrdFForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    CaricaIcona();
    ModoInterattivo = InElaborazione = false;
    // Rows per page, options (prices for every profile), copies, attachments.
    EditRighePerPag->setValue(LeggiRighePerPagina(QStringLiteral("NumeroRigheOrdFPerPagina")));
    RighePerPagina = EditRighePerPag->value();
    CheckMettiPrezzi->setChecked(tabX("MettiPrezziORDF", true) == QLatin1String("1"));
    CheckNascondiIntestazione->setChecked(tabX("NascondiIntestazioneORDF", true) == QLatin1String("1"));
    CheckNascondiCodice->setChecked(tabX("NascondiCodiceStOrdF", true) == QLatin1String("1"));
    {
        // Unlike the other options this one is on by default: a setting that was never stored
        // reads as empty and counts as "1".
        const QString c2 = tabX("NascondiCodice2StOrdF", true);
        CheckNascondiCodice2->setChecked(c2.isEmpty() || c2 == QLatin1String("1"));
    }
    NumeroCopie = InteroStampa(ctx->GetV(QStringLiteral("NCopieOrdF")), 1);
    CheckAggiungiAllegati->setChecked(tabX("StOrdF_AggiungiAllegati", true) == QLatin1String("1"));
    AbilitaGenPDF = tabX("AbilitaGenPDFOrdF");
    IDPercorsoPDF = tabX("IDPercorsoPDFOrdF");
    PercorsoParPDF = tabX("PercorsoParPDFOrdF");
    OffsetPDF = tabX("OffsetPDFOrdF");
    LeggiStampanti(QStringLiteral("StampanteOrdF"));
    // The tables of the layout and model.
    ModelloPersonalizzazione = dm->ModelloPersonalizzazioni;
    // Needs ModelloPersonalizzazione, assigned just above, because StampaNumerata asks it for the
    // model.
    Numerata = StampaNumerata();
    // The second layout wins over the numbered print. Header and rows are chosen by the same two
    // tests and must stay a pair.
    const TableDecl& testate = Layout == TLayoutOrdF::Secondo ? TabellaStOrdF2Testate()
                               : Numerata                      ? TabellaStOrdF3Testate()
                                                               : TabellaStOrdFTestate();
    const TableDecl& righe = Layout == TLayoutOrdF::Secondo ? TabellaStOrdF2Righe()
                             : Numerata                      ? TabellaStOrdF3Righe()
                                                             : TabellaStOrdFRighe();
    TabellaStampaTestate = testate.name;
    TabellaStampaRighe = righe.name;
    // The left join keeps the order's row even when its line is missing or unknown;
    // DISABILITASTSUVIS is then null and reads as empty text.
    const QVariantMap ordine = LeggiRiga(ctx,
                                         QStringLiteral("SELECT L.DISABILITASTSUVIS FROM ORDF A "
                                                        "LEFT JOIN LINEE L ON A.LINEA = L.NOME WHERE A.ID = :ID"),
                                         {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    DisabilitaStSuVis = InteroStampa(ordine.value(QStringLiteral("DISABILITASTSUVIS")).toString(), 0);
    // An empty setting leaves the button's own caption in place.
    if (!tabX("ExportPDFEtichettaTasto").isEmpty()) ButtonExportPDF->setText(tabX("ExportPDFEtichettaTasto"));
    CreaTabelle();
    // Sort, "Metti ubicazioni" without its handler, the layout, QR copies.
    {
        const QString o = tabX("StampaOrdinamentoRigheOrdF", true);
        // "U" selects the third entry, "C" the second; other values, an unset one included, select
        // the first.
        RadioOrdinamento->setItemIndex(o == QLatin1String("U") ? 2 : o == QLatin1String("C") ? 1 : 0);
    }
    // Set before the handler is connected, so loading the stored value does not trigger it. The
    // explicit UpdateReport below does that work once.
    CheckMettiUbicazioni->setChecked(tabX("MettiUbicazioniORDF", true) == QLatin1String("1"));
    connect(CheckMettiUbicazioni, &QCheckBox::toggled, this, [this] {
        // In the second layout UpdateReport would replace the path that SettaModalitaStampa2 has
        // built.
        if (Layout == TLayoutOrdF::Standard) UpdateReport();
    });
    UpdateReport();
    SpinEditCopieQRCode->setValue(InteroStampa(tabX("OrdF_QRCode_CopieSt"), 1));
}

// Turns a dialog already set up by Inizializzazione into the second layout. It must not run
// earlier, because it reuses the folder of the current PercorsoReport.
void TStOrdFForm::SettaModalitaStampa2()
{
    // 1. The second layout beside the standard one, its extension ".LST".
    QString nome = tabX("ReportStampa2ORDF");
    const QFileInfo info(nome);
    // Drops the last extension only: "ordine.due.lst" becomes "ordine.due", and ".LST" is then
    // added back. A name without an extension is used as stored.
    if (!info.suffix().isEmpty()) nome = info.completeBaseName();
    PercorsoReport = QFileInfo(PercorsoReport).path() + QLatin1Char('/') + nome + QStringLiteral(".LST");
    // 2. Options forced and hidden.
    for (QCheckBox* c : {CheckMettiPrezzi, CheckNascondiIntestazione, CheckMettiUbicazioni, CheckNascondiCodice}) {
        // Keeps the toggled handlers from running while the option is forced. The blocker lives
        // for one turn of the loop, so each box gets its signals back at once.
        const QSignalBlocker b(c);
        c->setChecked(false);
        c->hide();
    }
    CheckNascondiCodice2->setChecked(true);
    CheckNascondiCodice2->hide();
    // 3. Its own rows per page.
    EditRighePerPag->setValue(LeggiRighePerPagina(chiaveRighePerPagina()));
    RighePerPagina = EditRighePerPag->value();
}

// Sets the path without looking at Layout, so callers that may run in the second layout have to
// guard the call or set the path again afterwards.
void TStOrdFForm::UpdateReport()
{
    PercorsoReport = CheckMettiUbicazioni->isChecked() ? FileReport(QStringLiteral("ORDFU")) : ReportDellaLinea(QStringLiteral("OrdF"));
}

// Works on the names in TabellaStampaTestate and TabellaStampaRighe, which must be set beforehand.
// The header goes first, and if it fails the rows table is not attempted.
bool TStOrdFForm::CreaTabelle()
{
    // The header brought up to date; an existing rows table is used as it
    // is, but the numbered one, which gets the columns it lacks.
    if (PreparaTabelleStampa(Contesto()->IBDatabase1, {*catalogoTabella(TabellaStampaTestate)}, true,
                             {QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa:"),
                              QStringLiteral("Errore interno durante l'aggiornamento della tabella di appoggio testate per la stampa:")}) !=
        TEsitoTabelleStampa::Pronte)
        return false;
    return PreparaTabelleStampa(Contesto()->IBDatabase1, {*catalogoTabella(TabellaStampaRighe)}, Numerata,
                                {QStringLiteral("Errore interno durante la creazione della tabella di appoggio righe per la stampa:"),
                                 QStringLiteral("Errore interno durante l'aggiornamento della tabella di appoggio righe per la stampa:")}) ==
           TEsitoTabelleStampa::Pronte;
}

// Chooses the fill for the layout and the numbered switch. False means the tables could not be
// prepared or the chosen fill reported failure; exceptions of the standard fill are passed on.
bool TStOrdFForm::PopolaTabelle()
{
    if (Layout == TLayoutOrdF::Secondo) return PopolaTabelleModo2();
    // The numbered print, as the company's switch says at each print; the
    // tables of a choice changed since the set-up are made first.
    if (StampaNumerata() != Numerata) {
        // The two flags differ, so inverting the stored one makes it equal to the current answer.
        // Both table names have to change with it, before CreaTabelle looks them up.
        Numerata = !Numerata;
        TabellaStampaTestate = (Numerata ? TabellaStOrdF3Testate() : TabellaStOrdFTestate()).name;
        TabellaStampaRighe = (Numerata ? TabellaStOrdF3Righe() : TabellaStOrdFRighe()).name;
        if (!CreaTabelle()) return false;
    }
    if (Numerata) return PopolaTabelleKelv2012();
    // The QR file is made before the standard fill, so it exists while the rows are written.
    GeneraFileQRCode();
    try {
        return PopolaTabelleStd();
    } catch (...) {
        // With a session open the file is left to DopoEliminazioneSessione. Without one that
        // clean-up has no session to follow, so the file is deleted here before the exception goes
        // on.
        if (!Sessione()) EliminaFileQRCode();
        throw;
    }
}

// Asks the setting anew at each call, which is how PopolaTabelle notices a switch changed while
// the dialog is open. The setting counts only in the standard layout with the Kelv model.
bool TStOrdFForm::StampaNumerata()
{
    return Layout == TLayoutOrdF::Standard && TModelloPers(ModelloPersonalizzazione).Kelv() &&
           tabX("StOrdfNumerata") == QLatin1String("1");
}

bool TStOrdFForm::PopolaTabelleKelv2012()
{
    // The session is opened through a callback to NuovaSessione, so the shared fill writes into a
    // session this dialog holds.
    return PopolaTabelleKelvOrdine(ModuloDocumenti(), IdDocumento.toLongLong(), [this]() -> TSessioneStampa& { return NuovaSessione(); },
                                   PoliticaKelvOrdF());
}

// Makes sure the offset is text that reads as a short. "12" passes unchanged, while empty text,
// "abc" or "40000", which is beyond 32767, become "0".
TImpostazioniArchivio TStOrdFForm::ImpostazioniArchivio() const
{
    TImpostazioniArchivio imp = TStampaDocumentoForm::ImpostazioniArchivio();
    bool ok = false;
    imp.Offset.trimmed().toShort(&ok);
    if (!ok) imp.Offset = QStringLiteral("0");
    return imp;
}

QString TStOrdFForm::PercorsoPDFStorico(TAzioneStampa azione)
{
    // The second layout is never archived.
    if (Layout == TLayoutOrdF::Secondo) return QString();
    return TStampaDocumentoForm::PercorsoPDFStorico(azione);
}

QString TStOrdFForm::ReportAzione(TAzioneStampa azione)
{
    // Mail with PDF may use a different report; the other actions print with the current
    // PercorsoReport.
    return azione == TAzioneStampa::MailPDF ? GetReportMailConPDF() : PercorsoReport;
}

// Falls back to PercorsoReport when either switch is off, the order has no line, or the line names
// no third report.
QString TStOrdFForm::GetReportMailConPDF()
{
    if (tabX("AbilitaCorrelazioniOrdFor") != QLatin1String("1") || tabX("StOrdFForzaReport3Mail") != QLatin1String("1"))
        return PercorsoReport;
    const QVariantMap r = LeggiRiga(Contesto(),
                                    QStringLiteral("SELECT L.REPORT3 FROM ORDF A LEFT JOIN LINEE L ON L.NOME = A.LINEA "
                                                   "WHERE A.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const QString terzo = r.value(QStringLiteral("REPORT3")).toString().trimmed();
    if (terzo.isEmpty()) return PercorsoReport;
    // Nothing is put between BinDir and "Report/", so BinDir has to end with a slash. REPORT3 is
    // stored without its extension.
    return Contesto()->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report/") + terzo + QStringLiteral(".lst");
}

// Rebuilds the path of the archived PDF without touching the disk. It returns empty text when
// archiving is off, the base folder's id is missing or not a number, or that id has no path.
QString TStOrdFForm::GetFilePDFStorico()
{
    if (AbilitaGenPDF != QLatin1String("1") || IDPercorsoPDF.isEmpty()) return QString();
    bool ok = false;
    const int idBase = IDPercorsoPDF.toInt(&ok);
    if (!ok) return QString();
    const QString base = LeggiRiga(Contesto(), QStringLiteral("SELECT PERCORSO FROM PERCORSIBASE WHERE ID = :ID"),
                                   {{QStringLiteral("ID"), idBase}})
                             .value(QStringLiteral("PERCORSO"))
                             .toString()
                             .trimmed();
    if (base.isEmpty()) return QString();
    const TDocumentoArchivio d = DocumentoArchivio(false);
    // Joined as the attachments' list joins the archived file's parts.
    QString percorso = base;
    while (percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
    // Slashes are stripped at the joints so that none is doubled: base "/archivio/" and partial
    // path "/ordini/" give "/archivio/ordini/" followed by the subfolders and file name. An empty
    // partial path is left out, as it would add an empty part.
    QStringList parti;
    QString parziale = PercorsoParPDF;
    while (parziale.startsWith(QLatin1Char('/'))) parziale.remove(0, 1);
    while (parziale.endsWith(QLatin1Char('/'))) parziale.chop(1);
    if (!parziale.isEmpty()) parti << parziale;
    parti << SottoCartelleArchivio(false, d) << NomeFileArchivio(PoliticaArchivioPDFOrdF(), d, false);
    return percorso + QLatin1Char('/') + parti.join(QLatin1Char('/'));
}

// Reads the list with the attachments window's own parameters, so the mail carries what that
// window's query selects. A failure is shown as a warning and does not stop the mail.
QStringList TStOrdFForm::AllegatiMail()
{
    if (!CheckAggiungiAllegati->isChecked() || !FormAllegati) return {};
    QStringList r;
    try {
        TTabXForm* ctx = Contesto();
        // Joins a transaction already running and starts one only if needed. It is neither
        // committed nor rolled back here.
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(s, SqlElencoAllegati(), FormAllegati->ParametriElenco());
        s.execQuery();
        // Worked out once, before the loop, because it runs a query of its own.
        const QString archiviato = GetFilePDFStorico();
        for (; !s.eof(); s.next()) {
            const QString u = s.fieldByName(QStringLiteral("FILEUTENTE")).asString().trimmed();
            const QString f = u.isEmpty() ? s.fieldByName(QStringLiteral("FILE")).asString().trimmed() : u;
            // The comparison is on exact text, which is why GetFilePDFStorico must join the path
            // just as the list does. When no archive applies the path is empty and excludes
            // nothing.
            if (!f.isEmpty() && f != archiviato) r << f;
        }
        s.close();
    } catch (const std::exception&) {
        Avviso(QStringLiteral("Impossibile leggere gli allegati dell'ordine: la mail parte senza di essi.") + QLatin1Char('\n') +
               plat::exceptionText(std::current_exception()));
        // Files gathered before the failure are dropped too, so the mail never goes out with part
        // of the list.
        return {};
    }
    return r;
}

void TStOrdFForm::DopoEliminazioneSessione(bool riuscita)
{
    // If the session could not be deleted, the QR file stays with it.
    if (riuscita) EliminaFileQRCode();
}

// ---------------------------------------------------------------- closing

void TStOrdFForm::FormClose()
{
    // Each key and its per-user flag must match the reads in Inizializzazione. The QR copies are
    // the one value stored here with the flag false. The row order chosen in RadioOrdinamento is
    // not written here.
    TDataModuleLert* dm = ModuloDocumenti();
    SalvaRighePerPagina(chiaveRighePerPagina());
    dm->SettaValoreTabX(QStringLiteral("MettiPrezziORDF"), unoZero(CheckMettiPrezzi), true);
    dm->SettaValoreTabX(QStringLiteral("NascondiIntestazioneORDF"), unoZero(CheckNascondiIntestazione), true);
    dm->SettaValoreTabX(QStringLiteral("MettiUbicazioniORDF"), unoZero(CheckMettiUbicazioni), true);
    dm->SettaValoreTabX(QStringLiteral("NascondiCodiceStOrdF"), unoZero(CheckNascondiCodice), true);
    dm->SettaValoreTabX(QStringLiteral("NascondiCodice2StOrdF"), unoZero(CheckNascondiCodice2), true);
    dm->SettaValoreTabX(QStringLiteral("OrdF_QRCode_CopieSt"), QString::number(SpinEditCopieQRCode->value()), false);
    dm->SettaValoreTabX(QStringLiteral("StOrdF_AggiungiAllegati"), unoZero(CheckAggiungiAllegati), true);
}

void TStOrdFForm::onClose(plat::CloseAction& action)
{
    // The requested close action is left as it is; closing only stores the settings.
    Q_UNUSED(action);
    FormClose();
}

// ---------------------------------------------------------------- opener

void RegistraStampaOrdF()
{
    RegistraStampaDocumento(FinestreOrdF::StOrdF(),
                            [](QWidget* padre, const QString& id, TDataModuleLert* dm, const TRichiestaApertura& r) {
                                // Modes other than "Stampa2" open the standard layout.
                                const TLayoutOrdF layout =
                                    r.Modo == QLatin1String("Stampa2") ? TLayoutOrdF::Secondo : TLayoutOrdF::Standard;
                                auto f = std::make_unique<TStOrdFForm>(padre, id, dm, layout);
                                const auto a = r.Valori.find(QStringLiteral("Allegati"));
                                // The cast gives null if the object passed is not an attachments
                                // window, and AllegatiMail then returns an empty list. Setting it
                                // after construction is fine, as the set-up does not read it.
                                if (a != r.Valori.end()) f->FormAllegati = qobject_cast<TAllegatiForm*>(a->second.value<QObject*>());
                                return f;
                            });
}

} // namespace warf
