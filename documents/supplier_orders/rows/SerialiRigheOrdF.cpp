/*
 * Runs the serial number and barcode commands on the rows of one supplier order: generating
 * serials and printing or exporting their labels, looking serials up, splitting rows into single
 * units, and taking in barcodes from a scan box or a file. CollegaSerialiRigheOrdF ties buttons
 * and menu entries to member functions and builds a fresh TSerialiRigheOrdF for each signal, so
 * whatever must last between two commands lives in the widgets, in the in-memory rows or in the
 * editor's Stato. The commands change the row table through the frame, recompute amounts with
 * CalcolaImportoRiga and set RigheModificate. Generating serials also stores the rows, and there
 * RigheModificate still being set after the store is how a failure is recognised.
 */
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTextStream>
#include <cmath>
#include <memory>
#include <set>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DecClassKelv.h"
#include "documents/core/rows/BarcodeRighe.h"
#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/seriali/CreazioneSeriali.h"
#include "documents/core/seriali/StampaEticBarcode.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "documents/core/seriali/BarcodeBexoni.h"
#include "documents/core/seriali/FinestreSeriali.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kSolaLettura = QStringLiteral("Testo in sola lettura");
const QString kNessunaRiga = QStringLiteral("Nessuna riga presente");
// Names of dynamic properties in which the widgets keep the state they had before barcode mode.
// They sit on the widgets because the object that enters the mode is gone by the time another one
// leaves it.
const char* const kAbilitatoPrima = "abilitatoPrimaDelBarcode";
const char* const kTriggerPrima = "editTriggersPrimaDelBarcode";

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// A column the table lacks, a null and a value of blanks all come back as an empty string, so
// callers test for a missing value with isEmpty alone.
QString testoCampo(plat::Dataset& t, const char* colonna)
{
    const plat::Field* f = t.findField(QString::fromLatin1(colonna));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A quantity of the rows: empty (null) apart from a number.
struct TQuantita {
    bool Vuota = true;
    double Valore = 0;
};
// Keeps a missing quantity apart from a stored 0: null gives Vuota true, 0 gives Vuota false with
// Valore 0. Callers test Vuota together with the value.
TQuantita quantita(plat::Dataset& t)
{
    const plat::Field* f = t.findField(QStringLiteral("QUANTITAINCIFRE"));
    if (!f || f->isNull()) return {};
    return {false, f->asFloat()};
}

// The in-memory rows may take new rows and lose rows for the life of the
// object.
class RigheAperte {
public:
    // The previous values of both flags are saved, not assumed false, so a scope opened while one
    // of them is already set leaves it set at the end.
    explicit RigheAperte(TStatoEditor& s) : s_(s), c_(s.CaricamentoRighe), e_(s.EliminazioneRigaInCorso)
    {
        s_.CaricamentoRighe = s_.EliminazioneRigaInCorso = true;
    }
    ~RigheAperte()
    {
        // Being in the destructor, this also runs when a loop is left by break, return or
        // exception; otherwise the editor would stay in its loading state.
        s_.CaricamentoRighe = c_;
        s_.EliminazioneRigaInCorso = e_;
    }

private:
    TStatoEditor& s_;
    bool c_, e_;
};

// The progress window of a run, without its cancel button.
std::unique_ptr<TInfoElabForm> avanzamento(QWidget* owner, const QString& testo)
{
    // The window is shown without blocking and lives as long as the returned pointer. Callers
    // reset that pointer before they show a message, so the message does not compete with the
    // progress window.
    auto f = std::make_unique<TInfoElabForm>(owner);
    f->setWindowTitle(QStringLiteral("Elaborazione in corso . . ."));
    f->ButtonAnnulla->hide();
    f->Label2->setAlignment(Qt::AlignCenter);
    f->Label2->setText(testo);
    f->show();
    return f;
}

} // namespace

// Turns the visited rows into the labels to print and the serials to export, in row order. It
// touches neither database nor table, so the result depends on the arguments alone.
TUscitaEtichette23 EtichetteRighe23(const std::vector<TRigaEtichette23>& righe, StampaSeriali23 tipo)
{
    TUscitaEtichette23 u;
    // Two ways to avoid repeated carton labels: the set covers the whole run, precedente just the
    // row before. For rows in cartons A, A, B, A, Cartoni gives A, B, while CartoniEMerce gives A,
    // B, A, because there a carton label heads each group of goods.
    std::set<QString> cartoni;
    QString precedente;
    auto merce = [&](const TRigaEtichette23& r) {
        if (r.Seriale.isEmpty()) return;
        u.Etichette.push_back({false, r.Seriale, QString()});
        u.Esportati << r.Seriale;
    };
    for (const TRigaEtichette23& r : righe) {
        switch (tipo) {
        case StampaSeriali23::Merce: merce(r); break;
        case StampaSeriali23::Cartoni:
            if (!r.SerialeCartone.isEmpty() && cartoni.insert(r.SerialeCartone).second) {
                u.Etichette.push_back({true, r.SerialeCartone, r.CodiceCartone});
                u.Esportati << r.SerialeCartone;
            }
            break;
        case StampaSeriali23::CartoniEMerce:
            if (!r.SerialeCartone.isEmpty()) {
                // The carton gets a label here but is not added to Esportati: in this mode an
                // export holds the serials of the goods alone.
                if (r.SerialeCartone != precedente) u.Etichette.push_back({true, r.SerialeCartone, r.CodiceCartone});
                merce(r);
            }
            break;
        case StampaSeriali23::MerceSfusa:
            if (r.SerialeCartone.isEmpty()) merce(r);
            break;
        }
        // Updated for rows without a carton too, so a loose row between two rows of carton A makes
        // the CartoniEMerce case print A again.
        precedente = r.SerialeCartone;
    }
    return u;
}

TSerialiRigheOrdF::TSerialiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame, TFrameOrdFTestoButton& barra)
    : e_(editor), f_(frame), b_(barra)
{
}

bool TSerialiRigheOrdF::senzaRighe() const
{
    plat::MemTable& t = f_.Righe();
    // A first row still being inserted is not counted by the table yet, so the Insert state is
    // tested as well; such a row counts as present.
    return t.isEmpty() && t.state() != plat::Dataset::Insert;
}

QString TSerialiRigheOrdF::campo(const char* colonna) const { return testoCampo(f_.Righe(), colonna); }

// ---------------------------------------------------------------- Crea seriali 23

void TSerialiRigheOrdF::CreaSeriali23()
{
    // Works in stages: store pending changes, survey the rows, ask the user, walk the rows to
    // generate or collect, store or roll back, then print or export. Each early return before the
    // walk leaves the rows without new serials.
    TDataModuleLert* dm = f_.ModuloDocumenti;
    plat::MemTable& t = f_.Righe();
    // Changed rows are stored first: the dialog reads the stored ones.
    if (e_.Stato.RigheModificate) {
        // The store reports no result; a RigheModificate that is still set means it did not go
        // through, and the command stops. After a successful store the editor is positioned on the
        // document again before the rows are read.
        e_.MemorizzaRigheClick();
        if (e_.Stato.RigheModificate) return;
        if (!e_.Posiziona(e_.Stato.IdCorrente.toLongLong()))
            return Errore(QStringLiteral("Errore interno di referenza al documento"));
    }
    if (senzaRighe()) return Avviso(kNessunaRiga);
    if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
    // A row still in edit is posted first, so the survey and the copy of the rows taken later see
    // its values.
    if (t.isEditing()) t.post();
    if (campo("CODICEARTICOLO").isEmpty()) return Avviso(QStringLiteral("La riga corrente non ha il codice articolo"));
    const TQuantita qc = quantita(t);
    if (qc.Vuota || qc.Valore == 0) return Avviso(QStringLiteral("La riga corrente non ha la quantità"));

    // The survey of the rows.
    const int corrente = t.recNo();
    // These flags tell the dialog what the rows contain. Rows without an article are left out, and
    // rows without a quantity raise senzaQuantita alone, whatever serial or carton they carry.
    bool conSeriale = false, senzaSeriale = false, senzaQuantita = false, conCartone = false;
    const bool correnteConSeriale = !campo("SERIALE").isEmpty();
    const bool correnteConCartone = !campo("SERIALECARTONE").isEmpty();
    {
        TPasseggiataRighe passeggiata(t);
        for (int i = 0; i < t.recordCount(); ++i) {
            t.moveTo(i);
            if (campo("CODICEARTICOLO").isEmpty()) continue;
            const TQuantita q = quantita(t);
            if (q.Vuota || q.Valore == 0) {
                senzaQuantita = true;
                continue;
            }
            const bool seriale = !campo("SERIALE").isEmpty();
            // A serial stands for one piece, so a row with a serial and a quantity of 2 or -2
            // stops the command, while 1 and -1 pass.
            if (seriale && std::fabs(q.Valore) > 1)
                return Avviso(QStringLiteral("Attenzione: sono state rilevate righe con quantità maggiore di 1 e seriale assegnato"));
            (seriale ? conSeriale : senzaSeriale) = true;
            if (!campo("SERIALECARTONE").isEmpty()) conCartone = true;
        }
        passeggiata.Ritorna(corrente);
    }

    const qint64 idOrdine = e_.Stato.IdCorrente.toLongLong();
    TRichiestaSeriali dialogo(&e_, *dm);
    dialogo.Codice = QString::number(idOrdine);
    dialogo.Valori[QStringLiteral("Righe")] = QVariant::fromValue(TRigheSeriali23{
        conSeriale, senzaSeriale, correnteConSeriale, senzaQuantita, conCartone, correnteConCartone});
    dialogo.Persona = f_.Testo() ? f_.Testo()->CodiceFornitore : QString();
    // MostraDialogo, when set, travels to the dialog as a value of the request; without it the key
    // is absent.
    if (MostraDialogo) dialogo.Valori[QStringLiteral("Mostra")] = QVariant::fromValue(MostraDialogo);
    if (!ApriFinestra(FinestreDocumenti::CreaSeriali23(), dialogo) || !dialogo.Scelto) return;
    const TSceltaSeriali23 s = dialogo.Valori[QStringLiteral("Scelta")].value<TSceltaSeriali23>();
    // Two of the actions create serials and change rows. The others read the rows as they are, and
    // the walk below just collects their serials.
    const bool genera = s.Azione == AzioneSeriali23::Genera || s.Azione == AzioneSeriali23::GeneraEStampa;

    TTabXForm* ctx = dm->Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    auto info = avanzamento(&e_, QStringLiteral("Elaborazione seriali"));
    TStampaEticBarcode stampa(nullptr, dm, &tr);
    stampa.NumeroCopie = s.Copie;
    stampa.SuTermica = s.SuTermica;
    stampa.CopiaSuClipboard = s.CopiaSuClipboard;
    stampa.SettaStampante(s.Stampante);
    // Report type and custom report matter for output that does not go to a thermal printer, so
    // they are set in that case alone.
    if (!s.SuTermica) {
        stampa.TipoReport = int(s.TipoReport);
        if (s.TipoReport == ReportSeriali23::Personalizzato) stampa.ReportPersonalizzato = s.ReportPersonalizzato;
    }

    // The rows as they stood, put back when the store of a generation fails.
    TCopiaRighe prima(t, &e_.Stato.RigheModificate);
    std::vector<TRigaEtichette23> visitate;
    QStringList generati;
    QString rifiuto;
    {
        RigheAperte aperte(e_.Stato);
        TPasseggiataRighe passeggiata(t);
        const bool rigaCorrente = s.Generazione == GenerazioneSeriali23::RigaCorrente;
        // A run on the current row starts there and may continue downwards; the other choices
        // start from the top.
        int i = rigaCorrente ? corrente : 0;
        // Read before the loop moves the table. These values decide how far a run on the current
        // row may extend.
        const QString articolo = campo("CODICEARTICOLO"), estensione = campo("ESTENSIONECODICE");
        const int totale = std::max(1, t.recordCount());
        std::unique_ptr<TBarcodeBexoni> generatore;
        if (genera) generatore = std::make_unique<TBarcodeBexoni>(nullptr, *dm);
        // The loop header does not advance i; each path does so itself. A deletion must leave i
        // alone, because the following row then takes the same index.
        for (bool primo = true; i < t.recordCount(); primo = false) {
            t.moveTo(i);
            if (rigaCorrente && !primo) {
                // Past the current row only a generation goes on, over the
                // rows of the same article still without serial.
                if (!genera || campo("CODICEARTICOLO") != articolo || campo("ESTENSIONECODICE") != estensione ||
                    !campo("SERIALE").isEmpty())
                    break;
            }
            const int nriga = campo("NRIGA").toInt();
            // NRIGA measured against the row count at the start: row 3 of 12 shows 25.
            info->Avanza(int(std::lround(nriga * 100.0 / totale)), 100);
            // Both ends belong to the range: from 2 to 4 handles rows 2, 3 and 4. The comparison
            // uses the row's NRIGA, not its index in the table.
            if (s.Generazione == GenerazioneSeriali23::SelRighe &&
                (nriga < s.RigaIniziale || nriga > s.RigaFinale)) {
                ++i;
                if (rigaCorrente) break;
                continue;
            }
            // Without generation the serials already on the row are collected, empty ones
            // included; EtichetteRighe23 drops what cannot become a label.
            if (!genera) {
                visitate.push_back({campo("SERIALE"), campo("SERIALECARTONE"), campo("CODICECARTONE")});
                ++i;
                if (rigaCorrente) break;
                continue;
            }
            if (campo("CODICEARTICOLO").isEmpty()) {
                ++i;
                continue;
            }
            const TQuantita q = quantita(t);
            if (q.Vuota || q.Valore == 0) {
                if (s.RigheNoQta == RigheNoQtaSeriali23::Elimina) {
                    // The deletion is announced to the frame while the row still exists, then the
                    // row is removed. There is no step of i afterwards, since it already points at
                    // the next row.
                    f_.ConteggiaEliminazione(false);
                    f_.EliminaRigaCorrente();
                    e_.Stato.RigheModificate = true;
                    continue;
                }
                // When rows without quantity are kept, they count as one piece: the quantity
                // becomes 1 and the amount is recomputed before the serial is assigned.
                t.edit();
                t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                f_.CalcolaImportoRiga();
                t.post();
            } else if (q.Valore > 1) {
                // One unit stays, the rest goes to a new row right after it.
                t.edit();
                // A row of 3 becomes 1 and a copy of 2; the next pass meets the copy and splits it
                // into 1 and 1, which ends in three rows with one serial each. In a run on the
                // current row this works because the copy has the same article and no serial.
                t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                f_.CalcolaImportoRiga();
                t.post();
                TCopiaRiga copia;
                // The serial must not be copied, or two rows would share it and a run on the
                // current row would stop at the copy. The quantity is left out because it is set
                // to the remainder below.
                copia.Escluse = {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("SERIALE")};
                copia.SubitoDopo = true;
                // The copy is created through the frame's own methods, so it gets the same
                // treatment as a row added by hand.
                copia.NuovaRiga = [this] { f_.NuovaRiga(); };
                copia.InserimentoRiga = [this] { f_.InserimentoRiga(); };
                DuplicaRigaCorrente(f_.Testo()->Righe(), copia);
                // The remainder is written if the duplication left a row open for editing;
                // otherwise there is no new row to fill.
                if (t.isEditing()) {
                    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(q.Valore - 1);
                    f_.Testo()->Righe().ImportoNonContato();
                    f_.CalcolaImportoRiga();
                    t.post();
                }
                // The duplication moved the table to the copy. Without this step the serial would
                // go to the remainder and not to the single piece at i.
                t.moveTo(i);
            }
            QString barcode;
            try {
                generatore->CreaSeriale(campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"), s.Produttore,
                                        s.DataCreazione, barcode);
            } catch (const ErroreSeriale23& err) {
                // A refusal ends the walk but does not undo it: serials assigned to earlier rows
                // are kept and stored below. The text is shown later, once the progress window is
                // closed.
                rifiuto = err.text();
                break;
            }
            t.edit();
            // An empty barcode is stored as null, not as an empty string.
            t.fieldByName(QStringLiteral("SERIALE")).setValue(barcode.isEmpty() ? QVariant() : QVariant(barcode));
            t.post();
            e_.Stato.RigheModificate = true;
            generati << barcode;
            // Labels for freshly generated serials are gathered here for goods labels; the carton
            // fields can stay empty because the Merce case does not read them.
            if (s.Azione == AzioneSeriali23::GeneraEStampa && s.TipoStampa == StampaSeriali23::Merce)
                visitate.push_back({barcode, QString(), QString()});
            ++i;
        }
        // Deletions may have left fewer rows than the original position, so the return is limited
        // to the last row. With 5 rows, index 4 current and one deletion, it goes to index 3.
        passeggiata.Ritorna(std::min(corrente, t.recordCount() - 1));
    }
    info.reset();
    if (!rifiuto.isEmpty()) Avviso(rifiuto);

    if (genera && e_.Stato.RigheModificate) {
        // The serials registered so far and the rows holding them are
        // committed together by the rows' store.
        e_.MemorizzaRigheClick();
        if (e_.Stato.RigheModificate) {
            // The serials registered during the walk are undone together with the rows, so none
            // remains registered without a row. The retaining form keeps the transaction open for
            // the editor.
            if (tr.inTransaction()) tr.rollbackRetaining();
            const bool modificate = e_.Stato.RigheModificate;
            prima.Ripristina();
            f_.CalcolaImportoRiga();
            // The rows are again the stored ones (the run began by storing them).
            e_.Stato.RigheModificate = modificate && false;
            return;
        }
    } else if (tr.inTransaction())
        tr.commitRetaining();
    // After a refusal nothing is printed or exported, although the serials generated before it
    // have been stored.
    if (!rifiuto.isEmpty()) return;

    // The output.
    const TUscitaEtichette23 uscita = EtichetteRighe23(visitate, s.TipoStampa);
    if (s.Azione == AzioneSeriali23::Genera) return;
    if (s.Azione == AzioneSeriali23::ExportFile) {
        TExportFileBarcode esporta(&e_, *dm);
        // ScegliFileExport, if set, takes the place of the export's own choice of file.
        if (ScegliFileExport) esporta.ScegliFile = ScegliFileExport;
        if (esporta.Esporta(uscita.Esportati)) Informazione(QStringLiteral("Export effettuato"));
        return;
    }
    for (const TEtichettaSeriale23& et : uscita.Etichette)
        if (et.Cartone) stampa.AggiungiEtichettaBarcode(et.Seriale, et.CodiceCartone);
        else stampa.AggiungiEtichettaSeriale(et.Seriale);
    // Thermal output sends escape codes to the printer, so a printer without passthrough is
    // refused. Editing the report prints nothing and skips the check.
    if (s.Azione != AzioneSeriali23::EditaReport && s.SuTermica && !StampantePassthrough(s.Stampante))
        return Avviso(QStringLiteral("La stampante corrente non supporta i caratteri Escape"));
    QString errore;
    bool ok = false;
    // Uscita, when set, receives the prepared labels in place of the editor, the thermal print or
    // the preview, and reports failure in the same way through errore.
    if (Uscita) ok = Uscita(stampa, s, errore);
    else if (s.Azione == AzioneSeriali23::EditaReport) ok = stampa.EditaReport(errore);
    else ok = s.SuTermica ? stampa.Stampa(errore) : stampa.Anteprima(errore);
    if (!ok) Avviso(errore);
}

// ---------------------------------------------------------------- search and consultation

QString TSerialiRigheOrdF::magazzinoRicerca() const
{
    // Prefers the warehouse linked to the order's line and falls back to the current one of the
    // warehouse module. Thanks to the left join, an order whose line is not found still yields a
    // row, with a null. The result is empty when neither source has a value.
    TDataModuleLert* dm = f_.ModuloDocumenti;
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    QString magazzino;
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM ORDF A LEFT JOIN LINEE B ON A.LINEA = B.NOME "
                                     "WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), e_.Stato.IdCorrente.toLongLong()}});
    st.execQuery();
    if (!st.eof() && !st.field(0).isNull()) magazzino = st.field(0).asString().trimmed();
    st.close();
    if (magazzino.isEmpty() && dm->ModuloMagazzino) magazzino = dm->ModuloMagazzino->MagazzinoCorrente;
    return magazzino;
}

void TSerialiRigheOrdF::CercaSeriale()
{
    if (senzaRighe()) return Avviso(kNessunaRiga);
    // The code typed in the edit box wins over the one in the row, since it may not have reached
    // the row yet.
    QString codice = f_.EditCodiceArticolo ? f_.EditCodiceArticolo->text().trimmed() : QString();
    if (codice.isEmpty()) codice = campo("CODICEARTICOLO");
    TRichiestaApertura r;
    r.SlotContesto = f_.ModuloDocumenti->SlotContesto;
    r.Padre = &e_;
    r.Codice = codice;
    r.Magazzino = magazzinoRicerca();
    if (!ApriFinestra(Finestre::CercaSeriali, r) || !r.Scelto) return;
    // With an article known, a serial of another article is refused. With none, any serial is
    // accepted and its article is filled in below.
    const QString articolo = r.Valori[QStringLiteral("Articolo")].toString().trimmed();
    const QString seriale = r.Valori[QStringLiteral("Seriale")].toString().trimmed();
    if (!codice.isEmpty() && codice != articolo)
        return Avviso(QStringLiteral("È possibile selezionare solo seriali relativi all'articolo ") + virgolette(codice) +
                      QStringLiteral(" della riga corrente"));
    // Rows opened for reading take no serial.
    if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
    plat::MemTable& t = f_.Righe();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("SERIALE")).setValue(seriale);
    e_.Stato.RigheModificate = true;
    if (codice.isEmpty()) {
        // The article code must be in the row before AgganciaArticolo is called, as that call
        // takes no argument. The row stays open for editing afterwards.
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(articolo);
        f_.AgganciaArticolo();
    }
}

void TSerialiRigheOrdF::ConsultaSeriale()
{
    if (senzaRighe()) return Avviso(kNessunaRiga);
    const QString seriale = campo("SERIALE");
    if (seriale.isEmpty()) return Avviso(QStringLiteral("La riga corrente non ha un seriale assegnato"));
    // Opens the same window as CercaSeriale but passes the serial and ignores the outcome. No row
    // changes, so there is no test for read-only rows.
    TRichiestaApertura r;
    r.SlotContesto = f_.ModuloDocumenti->SlotContesto;
    r.Padre = &e_;
    r.Magazzino = magazzinoRicerca();
    r.Valori[QStringLiteral("Seriale")] = seriale;
    ApriFinestra(Finestre::CercaSeriali, r);
}

// ---------------------------------------------------------------- virtual serials

void TSerialiRigheOrdF::SerialiVirtuali()
{
    // Replaces each suitable row with copies of quantity 1, each with its own virtual serial. It
    // runs in three passes: append the copies, remove the expanded originals, renumber what is
    // left.
    if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
    if (!Conferma(QStringLiteral("Genero i seriali virtuali?"))) return;
    TDataModuleLert* dm = f_.ModuloDocumenti;
    plat::MemTable& t = f_.Righe();
    if (t.isEditing()) t.post();
    QString linea;
    {
        TTabXForm* ctx = dm->Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT LINEA FROM ORDF WHERE ID = :ID"),
                          {{QStringLiteral("ID"), e_.Stato.IdCorrente.toLongLong()}});
        st.execQuery();
        if (!st.eof()) linea = st.field(0).asString().trimmed();
        st.close();
    }
    // Under this setting an article without extension is accepted too; otherwise the extension is
    // required.
    const bool bag = dm->ValoreTabX(QStringLiteral("TipoBarcode"), false).trimmed() == QLatin1String("BAG");
    RigheAperte aperte(e_.Stato);
    TPasseggiataRighe passeggiata(t);
    // The count is fixed before any copy is made, so the copies are not expanded in turn. The
    // passes below rely on the originals keeping indexes 0 to n - 1 while copies are added.
    const int n = t.recordCount();
    std::vector<bool> espansa(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        t.moveTo(i);
        const TQuantita q = quantita(t);
        const QString articolo = campo("CODICEARTICOLO"), estensione = campo("ESTENSIONECODICE");
        // Rows left as they are: those with a serial already, those with no quantity or less than
        // 1, and those without the codes needed to form a serial.
        if (!campo("SERIALE").isEmpty() || q.Vuota || q.Valore < 1 || articolo.isEmpty() ||
            (!bag && estensione.isEmpty()))
            continue;
        espansa[size_t(i)] = true;
        for (int u = 0; u < int(q.Valore); ++u) {
            // Each duplication leaves the table on the new copy, so the original must be selected
            // again before the next one. A row of 3 goes through this three times.
            t.moveTo(i);
            DuplicaRecordCorrente(t);
            QString seriale;
            dm->GeneraSerialeVirtuale(articolo, estensione, linea, seriale);
            t.edit();
            t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
            t.fieldByName(QStringLiteral("SERIALE")).setValue(seriale.isEmpty() ? QVariant() : QVariant(seriale));
            f_.Testo()->Righe().ImportoNonContato();
            f_.CalcolaImportoRiga();
            t.post();
        }
    }
    // Runs backwards so that a removal does not shift the indexes still to be visited: removing
    // row 1 first would turn row 3 into row 2.
    for (int i = n - 1; i >= 0; --i)
        if (espansa[size_t(i)]) {
            t.moveTo(i);
            f_.ConteggiaEliminazione(false);
            t.remove();
        }
    // Copies and removals leave gaps and repeats in NRIGA, so all rows are numbered again from 1
    // in table order.
    for (int i = 0; i < t.recordCount(); ++i) {
        t.moveTo(i);
        t.edit();
        t.fieldByName(QStringLiteral("NRIGA")).setValue(i + 1);
        t.post();
    }
    passeggiata.Ritorna(0);
    e_.Stato.RigheModificate = true;
    f_.CalcolaImportoRiga();
}

// ---------------------------------------------------------------- barcode mode

bool TSerialiRigheOrdF::ModoBarcode() const { return !b_.EditBarcode->isHidden(); }

void TSerialiRigheOrdF::ButtonBarcodeClick()
{
    // Read-only rows do not get into barcode mode. The visible scan box is itself the mark of the
    // mode, which is why ModoBarcode looks at the widget.
    if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
    ImpostaModoBarcode(!ModoBarcode());
}

void TSerialiRigheOrdF::ImpostaModoBarcode(bool attivo)
{
    // Asking for the mode already in force does nothing. That matters when entering: a second pass
    // would save the disabled state of the buttons over their real one.
    QTableView* griglia = e_.GridTesto;
    if (attivo) {
        if (ModoBarcode()) return;
        ChiudiRigaInCorso(f_.Righe());
        for (QPushButton* p : b_.findChildren<QPushButton*>()) {
            // The state is saved before the button is disabled. The scan buttons are enabled again
            // further down, after this loop has switched off every button of the bar.
            p->setProperty(kAbilitatoPrima, p->isEnabled());
            p->setEnabled(false);
        }
        f_.ControlliSolaLettura(false);
        if (f_.ButtonChiudi) f_.ButtonChiudi->setEnabled(false);
        b_.ButtonBarcode->setEnabled(true);
        for (QPushButton* p : {b_.ButtonBarcodeFile, b_.ButtonBarcodeFileHelp}) {
            p->setEnabled(true);
            p->show();
        }
        b_.EditBarcode->setEnabled(true);
        b_.EditBarcode->clear();
        b_.EditBarcode->show();
        if (griglia) {
            // The triggers are kept as an int in a property, to be put back on leaving. The grid's
            // model is made read-only as well.
            griglia->setProperty(kTriggerPrima, int(griglia->editTriggers()));
            griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        if (TModelloRighe* m = f_.ModelloGriglia()) m->SetSolaLettura(true);
        b_.EditBarcode->setFocus();
        return;
    }
    if (!ModoBarcode()) return;
    b_.EditBarcode->clear();
    b_.EditBarcode->hide();
    b_.ButtonBarcodeFile->hide();
    b_.ButtonBarcodeFileHelp->hide();
    for (QPushButton* p : b_.findChildren<QPushButton*>()) {
        // A valid property marks a button saved on entry; others are left alone. Clearing it keeps
        // an old state from being applied at a later exit.
        const QVariant v = p->property(kAbilitatoPrima);
        if (v.isValid()) p->setEnabled(v.toBool());
        p->setProperty(kAbilitatoPrima, QVariant());
    }
    if (griglia) {
        const QVariant v = griglia->property(kTriggerPrima);
        if (v.isValid()) griglia->setEditTriggers(QAbstractItemView::EditTriggers(v.toInt()));
        griglia->setProperty(kTriggerPrima, QVariant());
    }
    // Goes back to the frame's own SolaLettura and not simply to editable, so a page that was
    // read-only stays so.
    if (TModelloRighe* m = f_.ModelloGriglia()) m->SetSolaLettura(f_.SolaLettura);
    f_.ControlliSolaLettura(!f_.SolaLettura);
    if (f_.ButtonChiudi) f_.ButtonChiudi->setEnabled(true);
    f_.SettaFocusIniziale();
}

void TSerialiRigheOrdF::EditBarcodeInvio()
{
    QLineEdit* box = b_.EditBarcode;
    const QString scan = box->text();
    if (scan.isEmpty()) return;
    // Whatever happens, the box is ready for the next scan.
    const TCasellaBarcodePronta pronta(box);
    try {
        if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
        if (f_.ModuloDocumenti->ModelloPers().Kelv()) letturaSeriale(scan);
        else letturaArticolo(scan);
    } catch (const std::exception& err) {
        plat::MemTable& t = f_.Righe();
        // An exception may come while a new row is half filled; it is cancelled before the message
        // is shown, so no incomplete row stays in the order.
        if (t.state() == plat::Dataset::Insert) t.cancel();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del barcode ") + scan,
                           QString::fromUtf8(err.what())));
    }
}

// A scanned article already in the rows gets one more piece, after confirmation; otherwise a new
// row of quantity 1 is added if the article exists in the archive. A row of 4 scanned again
// becomes 5.
void TSerialiRigheOrdF::letturaArticolo(const QString& barcode)
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    plat::MemTable& t = f_.Righe();
    const TCodiceScansionato c = LeggiCodiceScansionato(
        barcode, dm->ValoreTabX(QStringLiteral("DeduciEstensioneBarcode"), false).trimmed() == QLatin1String("1"));
    ChiudiRigaInCorso(t);
    const int riga = RigaDelCodice(t, c, QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"));
    if (riga >= 0) {
        if (!Conferma(QStringLiteral("L'articolo scansionato è già presente nel documento corrente: aumentare la "
                                     "quantità di 1?")))
            return;
        t.moveTo(riga);
        t.edit();
        plat::Field& q = t.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
        q.setValue(q.asFloat() + 1);
        f_.CalcolaImportoRiga();
        if (t.isEditing()) t.post();
        e_.Stato.RigheModificate = true;
        return;
    }
    plat::Field& codice = t.fieldByName(QStringLiteral("CODICEARTICOLO"));
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    // A code longer than the column is refused before the query is run; a column size of 0 means
    // no limit. With a size of 20, a code of 21 characters gets the same message as an unknown
    // one.
    if ((codice.size() > 0 && c.Codice.size() > codice.size()) ||
        !CodiceInAnagrafica(ctx->IBDatabase1, ctx->IBTransaction1, c))
        return Avviso(TestoCodiceNonInAnagrafica(c));
    f_.NuovaRiga();
    // NuovaRiga returns no result, so the table state tells whether a row was really opened.
    if (t.state() != plat::Dataset::Insert) return;
    // Extension and code are both in place before AgganciaArticolo works on the row. If that
    // fails, the insertion is cancelled and RigheModificate is not touched.
    if (!c.Estensione.isEmpty()) t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(c.Estensione);
    codice.setValue(c.Codice);
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
    if (!f_.AgganciaArticolo()) {
        t.cancel();
        return;
    }
    f_.CalcolaImportoRiga();
    if (t.isEditing()) t.post();
    e_.Stato.RigheModificate = true;
}

// Hands a barcode to the documents module, which works directly on the row table. Scans from the
// box use the plain form, the file import the variant one.
bool TSerialiRigheOrdF::decodificaKelv(const QString& barcode, bool variante)
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    plat::MemTable& t = f_.Righe();
    const QString fornitore = f_.Testo() ? f_.Testo()->CodiceFornitore : QString();
    const QString data = f_.EditDataDoc ? f_.EditDataDoc->text() : QString();
    QString ultimo;
    // Both flags are bound by reference, so the module reads and changes the editor's own state
    // and not a copy.
    bool& caricamento = e_.Stato.CaricamentoRighe;
    bool& modificato = e_.Stato.RigheModificate;
    const bool ok = variante ? dm->BarcodeCodiceArtSerialeKELV(barcode, QStringLiteral("F"), fornitore, data, ultimo,
                                                               false, t, caricamento, modificato, f_.EditEstCod)
                             : dm->BarcodeCodiceArtSeriale(barcode, QStringLiteral("F"), fornitore, data, ultimo, false,
                                                           t, caricamento, modificato, f_.EditEstCod);
    return ok;
}

void TSerialiRigheOrdF::letturaSeriale(const QString& barcode)
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    plat::MemTable& t = f_.Righe();
    // Without a warehouse module the value is 0, the same one that allows the dialog below.
    const int composizione = dm->ModuloMagazzino ? dm->ModuloMagazzino->ValoreStdCompSeriali() : 0;
    if (!LunghezzaBarcodeSerialeValida(barcode, composizione)) return Avviso(TestoLunghezzaBarcodeNonValida(barcode));
    ChiudiRigaInCorso(t);
    bool ok = decodificaKelv(barcode, false);
    // A barcode that is not recognised may open the dialog and is then tried a second time,
    // whatever the dialog's result. A composition other than 0, or the setting at 1, goes straight
    // to the final message.
    if (!ok && composizione == 0 &&
        dm->ValoreTabX(QStringLiteral("DisCreazioneCodAnamagDaBarcode"), false).trimmed() != QLatin1String("1")) {
        {
            // The inner block destroys the dialog before the transaction is committed and the list
            // reloaded.
            TFormDecClassKELV dialogo(&e_, dm->SlotContesto);
            dialogo.SettaCaselle(barcode);
            dialogo.showModal();
        }
        // A fresh snapshot of the main transaction sees what the dialog
        // created; the list is opened on it again.
        plat::Transaction& tr = dm->Contesto()->IBTransaction1;
        if (tr.inTransaction()) tr.commit();
        e_.AggiornaLista(e_.Stato.IdCorrente);
        ok = decodificaKelv(barcode, false);
    }
    if (!t.isEmpty()) {
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("SERIALE")).setValue(QVariant());
        f_.CalcolaImportoRiga();
        if (t.isEditing()) t.post();
    }
    if (!ok) Avviso(TestoBarcodeNonDecodificato(barcode));
}

void TSerialiRigheOrdF::ButtonBarcodeFileClick()
{
    if (e_.TestoSolaLettura()) return Avviso(kSolaLettura);
    const QString percorso = ChiediFileBarcode(&e_, ScegliFileImport);
    if (percorso.isEmpty()) return;
    plat::MemTable& t = f_.Righe();
    ChiudiRigaInCorso(t);
    auto info = avanzamento(&e_, QStringLiteral("Acquisizione seriali"));
    // A first reading counts the lines, to give the progress bar its total. A file that cannot be
    // opened counts 0 here.
    int righe = 0;
    {
        QFile f(percorso);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            while (!f.atEnd()) {
                f.readLine();
                ++righe;
            }
    }
    int letti = 0;
    ImportaBarcodeDaFile(
        percorso,
        [&](const QString& barcode) {
            info->Avanza(int(std::lround(++letti * 100.0 / std::max(1, righe))));
            const bool ok = decodificaKelv(barcode, true);
            f_.CalcolaImportoRiga();
            if (t.isEditing()) t.post();
            // The window is closed before the error message appears. Its pointer is then empty, so
            // this function must not be called again after it has returned false.
            if (!ok) info.reset();
            return ok;
        },
        [](const QString& barcode) {
            return QStringLiteral("Errore nell'import del barcode ") + barcode +
                   QStringLiteral(". Termino esecuzione import, prima di ripetere l'import premere Azzera tutto");
        });
}

void TSerialiRigheOrdF::ButtonBarcodeFileHelpClick()
{
    Informazione(QStringLiteral("Il pulsante FILE consente di creare un ordine a partire da una lista di barcode colli\r"));
}

// ---------------------------------------------------------------- wiring

void CollegaSerialiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame, TFrameOrdFTestoButton& barra,
                             QMenu& popup)
{
    using Comando = void (TSerialiRigheOrdF::*)();
    // The editor is the context of each connection, so the connections end with it. Frame and bar
    // are captured by reference and must live as long as the editor can receive these signals.
    auto collega = [&](auto* sorgente, auto segnale, Comando c) {
        QObject::connect(sorgente, segnale, &editor, plat::guarded([&editor, &frame, &barra, c] {
                             TSerialiRigheOrdF s(editor, frame, barra);
                             (s.*c)();
                         }, &editor));
    };
    // Menu entries are recognised by their exact text; a caption changed in the popup has to be
    // changed here too, or the entry stays unconnected.
    const std::pair<const char*, Comando> voci[] = {
        {"Crea seriali 23", &TSerialiRigheOrdF::CreaSeriali23},
        {"Cerca seriale", &TSerialiRigheOrdF::CercaSeriale},
        {"Consulta seriale", &TSerialiRigheOrdF::ConsultaSeriale},
    };
    for (QAction* a : popup.actions())
        for (const auto& [testo, c] : voci) {
            if (a->text() != QLatin1String(testo)) continue;
            // Removes the handlers the entry already had, so a click runs this command alone.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            collega(a, &QAction::triggered, c);
            if (c == &TSerialiRigheOrdF::CreaSeriali23) {
                a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Z));
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                // An action in a closed popup does not answer its shortcut in the page, so it is
                // added to the rows page, where the shortcut works from the page and its child
                // widgets.
                if (QWidget* pagina = editor.PaginaNotebook(TEditorDocumento::PaginaTesto)) pagina->addAction(a);
            }
        }
    collega(barra.ButtonBarcode, &QPushButton::clicked, &TSerialiRigheOrdF::ButtonBarcodeClick);
    collega(barra.ButtonSerialiVirtuali, &QPushButton::clicked, &TSerialiRigheOrdF::SerialiVirtuali);
    collega(barra.ButtonBarcodeFile, &QPushButton::clicked, &TSerialiRigheOrdF::ButtonBarcodeFileClick);
    collega(barra.ButtonBarcodeFileHelp, &QPushButton::clicked, &TSerialiRigheOrdF::ButtonBarcodeFileHelpClick);
    collega(barra.EditBarcode, &QLineEdit::returnPressed, &TSerialiRigheOrdF::EditBarcodeInvio);
    if (editor.NoteBook)
        QObject::connect(editor.NoteBook, &QStackedWidget::currentChanged, &editor, [&editor, &frame, &barra](int pagina) {
            // Moving to another page leaves barcode mode, so the buttons and the grid are not
            // found locked on return. The rows page itself needs no action.
            if (pagina == TEditorDocumento::PaginaTesto) return;
            TSerialiRigheOrdF s(editor, frame, barra);
            if (s.ModoBarcode()) s.ImpostaModoBarcode(false);
        });
}

} // namespace warf
