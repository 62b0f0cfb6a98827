/*
 * Builds the import window and does the work behind three of its commands: two imports that fill
 * the classification lists from a file, and a conversion that replaces the list codes held by the
 * articles with short codes. Both imports go through importa, which hands each line to a row
 * method; that method takes the decoded fields and walks the levels with livello. The code found
 * or inserted at one level is the link for the next, so the levels must be handled from the top
 * down. inseriti_ and falliti_ belong to the current run, from their reset in importa to the
 * closing report. Each operation commits once, at its end.
 */
#include "custom/kelv/FormImportaClassKELV.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ImportazioneCSV.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The two columns the look-ups search: kD is matched against short codes, kD1 against names. Which
// one a level uses decides when two lines are taken as the same entry.
const QString kD = QStringLiteral("DESCRIZIONE");
const QString kD1 = QStringLiteral("DESCRIZIONE1");

} // namespace

// Creates the widgets and layouts, then connects the buttons and registers them with the base
// class. MemoImport is not created here: it comes from the base class and is only placed in the
// layout.
TFormImportaClassKELV::TFormImportaClassKELV(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                             QWidget* parent)
    : TFinestraKelv(slotDataModule, strumento, parent)
{
    auto* v = new QVBoxLayout(this);
    ButtonImportClassificazioni = Bottone(this, "ButtonImportClassificazioni", QStringLiteral("Import Classificazioni"));
    v->addWidget(ButtonImportClassificazioni);

    auto* master = new QHBoxLayout;
    RadioModoImport = new QGroupBox(QStringLiteral("Modo import master file"), this);
    RadioModoImport->setObjectName(QStringLiteral("RadioModoImport"));
    auto* modi = new QVBoxLayout(RadioModoImport);
    // The order must follow the values of ModoMasterfile, since Modo and ImpostaModo convert
    // between button index and mode by a plain cast. A label moved without its enum value would
    // make the user's choice select another mode.
    const char* const voci[4] = {"Modo Kelv Group", "Modo QY (solo taglie)", "Modo QY (taglia operativa)",
                                 "Modo Kelv Group 2 2 4 4"};
    for (int i = 0; i < 4; ++i) {
        // Having RadioModoImport as their common parent makes the four buttons mutually exclusive,
        // so no button group is needed.
        ModoImport[i] = new QRadioButton(QString::fromUtf8(voci[i]), RadioModoImport);
        ModoImport[i]->setObjectName(QStringLiteral("ModoImport%1").arg(i));
        modi->addWidget(ModoImport[i]);
    }
    // Qt checks no radio button by itself; this gives the window a defined mode from the start,
    // the same one Modo falls back to.
    ModoImport[0]->setChecked(true);
    master->addWidget(RadioModoImport);
    auto* comandiMaster = new QVBoxLayout;
    ButtonHelp = Bottone(this, "ButtonHelp", QStringLiteral("?"));
    ButtonImportClassMasterfile = Bottone(this, "ButtonImportClassMasterfile", QStringLiteral("Import Classificazioni da Masterfile"));
    ButtonCreaArticoliMasterfile = Bottone(this, "ButtonCreaArticoliMasterfile", QStringLiteral("Crea codici articoli da Masterfile"));
    comandiMaster->addWidget(ButtonImportClassMasterfile);
    comandiMaster->addWidget(ButtonCreaArticoliMasterfile);
    auto* collega = new QHBoxLayout;
    CheckCollegaClass2AClass1 = new QCheckBox(QStringLiteral("Collega Classificazione2 (Stagione)"), this);
    CheckCollegaClass2AClass1->setObjectName(QStringLiteral("CheckCollegaClass2AClass1"));
    collega->addWidget(CheckCollegaClass2AClass1);
    collega->addWidget(new QLabel(QStringLiteral("a Classificazione1 (Marchio) - solo per Modo Kelv Group"), this));
    comandiMaster->addLayout(collega);
    master->addLayout(comandiMaster, 1);
    master->addWidget(ButtonHelp, 0, Qt::AlignTop);
    v->addLayout(master);

    auto* modelli = new QHBoxLayout;
    ButtonCreaArtDaModelli = Bottone(this, "ButtonCreaArtDaModelli", QStringLiteral("Crea anagrafica da modelli"));
    ButtonCreaArtDaModelliHelp = Bottone(this, "ButtonCreaArtDaModelliHelp", QStringLiteral("?"));
    modelli->addWidget(ButtonCreaArtDaModelli, 1);
    modelli->addWidget(ButtonCreaArtDaModelliHelp);
    v->addLayout(modelli);

    v->addWidget(new QLabel(QStringLiteral("Riepilogo:"), this));
    v->addWidget(MemoImport, 1);
    auto* barra = new QHBoxLayout;
    Button1 = Bottone(this, "Button1", QStringLiteral("Conversione classificazioni anagrafica da codice a descrizione"));
    ButtonChiudi = Bottone(this, "ButtonChiudi", QStringLiteral("&Chiudi"));
    barra->addWidget(Button1);
    barra->addStretch(1);
    barra->addWidget(ButtonChiudi);
    v->addLayout(barra);

    // One table ties each button to its handler, so a new command needs a single row here, plus an
    // entry in the lists below if it must be blocked during a run or if it writes.
    const std::pair<QPushButton*, void (TFormImportaClassKELV::*)()> comandi[] = {
        {ButtonImportClassificazioni, &TFormImportaClassKELV::ButtonImportClassificazioniClick},
        {ButtonImportClassMasterfile, &TFormImportaClassKELV::ButtonImportClassMasterfileClick},
        {ButtonCreaArticoliMasterfile, &TFormImportaClassKELV::ButtonCreaArticoliMasterfileClick},
        {ButtonCreaArtDaModelli, &TFormImportaClassKELV::ButtonCreaArtDaModelliClick},
        {Button1, &TFormImportaClassKELV::Button1Click},
        {ButtonHelp, &TFormImportaClassKELV::ButtonHelpClick},
        {ButtonCreaArtDaModelliHelp, &TFormImportaClassKELV::ButtonCreaArtDaModelliHelpClick},
        {ButtonChiudi, &TFormImportaClassKELV::ButtonChiudiClick},
    };
    // The init-capture m = m is needed because a structured binding cannot be captured by name in
    // C++17. It also copies the member pointer, so the handler does not depend on the local table
    // after the constructor ends.
    for (const auto& [b, m] : comandi) connect(b, &QPushButton::clicked, this, plat::guarded([this, m = m] { (this->*m)(); }, this));
    // The two help buttons are left out, as they only show a text. The mode group and the check
    // box are listed although they start nothing, because they are settings of a run.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonImportClassificazioni, ButtonImportClassMasterfile, ButtonCreaArticoliMasterfile,
                                                      ButtonCreaArtDaModelli, Button1, ButtonChiudi, RadioModoImport,
                                                      CheckCollegaClass2AClass1})
        ComandoOccupato(w);
    // A narrower list than the one above: the five commands that change data. Closing and choosing
    // a mode are not among them.
    ComandiScrittura({ButtonImportClassificazioni, ButtonImportClassMasterfile, ButtonCreaArticoliMasterfile,
                      ButtonCreaArtDaModelli, Button1});
    resize(680, 520);
}

TFormImportaClassKELV::~TFormImportaClassKELV() = default;

// Turns the checked button's index into the mode, and falls back to KelvGroup when none is
// checked.
ModoMasterfile TFormImportaClassKELV::Modo() const
{
    for (int i = 0; i < 4; ++i)
        if (ModoImport[i]->isChecked()) return ModoMasterfile(i);
    return ModoMasterfile::KelvGroup;
}

// m must be one of the four enum values, since it indexes ModoImport unchecked. Checking one
// button clears the others through their exclusivity.
void TFormImportaClassKELV::ImpostaModo(ModoMasterfile m) { ModoImport[int(m)]->setChecked(true); }

// Opens the progress window, runs the pass and calls fine only when Passata returns true. As the
// callers commit inside fine, an interrupted pass commits nothing here. The lambda holds perRiga
// and fine by reference, so it must not outlive this call.
void TFormImportaClassKELV::importa(const QString& etichetta, const std::function<void(const QString&)>& perRiga,
                                    const std::function<void()>& fine)
{
    Esecuzione([&](const QString& file, int n) {
        Log(QStringLiteral("Inizio importazione file"));
        const auto info = Avanzamento(etichetta);
        // Reset for each run; otherwise a second import in the same window would report the sum of
        // both.
        inseriti_ = falliti_ = 0;
        if (!Passata(file, true, n, *info, [&](const QString& riga, int) { perRiga(riga); },
                     QStringLiteral("Nessuna classificazione è stata importata: controllare il file e ripetere l'importazione.")))
            return;
        // Closed before fine runs, because fine ends with a message to the user.
        info->close();
        fine();
    });
}

// Looks a level up and inserts it only when missing, so a value repeated on many lines is inserted
// once and counted once. The counters therefore count list entries, not lines: a classification
// line whose four levels are all new adds 4 to inseriti_, and the same line read again adds 0.
// Only ErroreInserimentoKelv is turned into an empty result; other exceptions leave the method and
// end the pass.
std::optional<int> TFormImportaClassKELV::livello(const std::function<std::optional<int>()>& cerca,
                                                  const std::function<int()>& inserisci, const QString& rigaErrore,
                                                  bool erroreSql, bool conMessaggio)
{
    if (auto c = cerca()) return c;
    try {
        const int codice = inserisci();
        ++inseriti_;
        return codice;
    } catch (const ErroreInserimentoKelv& e) {
        ++falliti_;
        Log(rigaErrore);
        Log(e.sql);
        if (conMessaggio) Log(e.messaggio);
        // Asked for by the callers for models, variants and size sets; a failed group or season is
        // only logged.
        if (erroreSql) SalvaErroreSql(e.sql, e.valori, QString(), QStringLiteral("errore.sql"));
        return std::nullopt;
    }
}

// Group and season are independent of each other here, so a failed group does not stop the rest.
// The model is linked to the season and the variant to the model: if the season cannot be
// inserted, model and variant are counted as failed too, and falliti_ grows by 3 for that line.
void TFormImportaClassKELV::rigaClassificazioni(const TRigaClassificazioni& r)
{
    // The group is searched by its name in DESCRIZIONE1, but a new one is stored with the padded
    // text as short code as well. Its code is dropped because no other level of this file links to
    // it.
    TListeKelv& l = Liste();
    livello([&] { return l.CercaCodice(1, kD1, r.Gruppo, true); },
            [&] { return l.Inserisci(1, RiempiSinistraZeri(r.Gruppo, 2), r.Gruppo); },
            QStringLiteral("Errore interno durante l'importazione del gruppo ") + r.Gruppo, false);
    // A new season's short code is the start of its text that fits.
    const auto stagione = livello([&] { return l.CercaCodice(2, kD1, r.Stagione, true); },
                                  [&] { return l.Inserisci(2, r.Stagione.left(10), r.Stagione); },
                                  QStringLiteral("Errore interno durante l'importazione della stagione ") + r.Stagione, false);
    // Padded once and used for both search and insertion. Were the two to differ, a model written
    // as 12 would be stored as 0012, never be found again and be inserted anew on each line.
    const QString modello = RiempiSinistraZeri(r.Modello, 4);
    const QString erroreModello = QStringLiteral("Errore interno durante l'importazione del modello ") + r.Modello;
    const QString erroreVariante = QStringLiteral("Errore interno durante l'importazione della variante ") + r.Modello;
    std::optional<int> m;
    // The look-up is limited to models of this season, so the same model code may exist once under
    // each season.
    if (stagione)
        m = livello([&] { return l.CercaCodice(3, kD, modello, false, TCollegamentoKelv::A(*stagione)); },
                    [&] { return l.Inserisci(3, modello, r.DescModello, QString::number(*stagione)); }, erroreModello, true);
    else
        ++falliti_, Log(erroreModello);
    // A variant is only ever stored under its model.
    const QString variante = RiempiSinistraZeri(r.Variante, 4);
    if (m)
        livello([&] { return l.CercaCodice(4, kD, variante, false, TCollegamentoKelv::A(*m)); },
                [&] { return l.Inserisci(4, variante, r.DescVariante, QString::number(*m)); }, erroreVariante, true);
    else
        ++falliti_, Log(erroreVariante);
}

void TFormImportaClassKELV::ButtonImportClassificazioniClick()
{
    if (InCorso() || !ModificaConsentita()) return;
    // Lines with failed levels do not stop the import: whatever could be inserted is kept by the
    // commit at the end, and the log shows both counts.
    importa(
        QStringLiteral("Importazione classificazioni"), [this](const QString& riga) { rigaClassificazioni(LeggiRigaClassificazioni(riga)); },
        [this] {
            Log(QStringLiteral("Articoli importati: ") + QString::number(inseriti_));
            Log(QStringLiteral("Articoli falliti: ") + QString::number(falliti_));
            // Commits before the message, so the result is already stored while the user reads it;
            // the retaining form keeps the transaction usable for later work.
            Transazione().commitRetaining();
            Informazione(QStringLiteral("Importazione completata"));
        });
}

// Walks a full chain, unlike the classification file: season under group, model under season,
// variant under model. A failure at one level marks all those below it as failed, so a group that
// cannot be inserted adds 4 to falliti_. The size set stands outside the chain and is still
// handled. Failure lines quote most codes as written in the file, so that the user can find them
// there.
void TFormImportaClassKELV::rigaMasterfile(const TRigaMasterfile& r, ModoMasterfile modo)
{
    TListeKelv& l = Liste();
    std::optional<int> gruppo;
    // In this mode the padded code identifies the group and in the other three its name does. With
    // the name, a later line that pairs a known name with another code reuses the existing group,
    // and its own code is not stored.
    if (modo == ModoMasterfile::KelvGroup2244)
        gruppo = livello([&] { return l.CercaCodice(1, kD, r.Gruppo, true); }, [&] { return l.Inserisci(1, r.Gruppo, r.NomeGruppo); },
                         QStringLiteral("Errore interno durante l'importazione del gruppo ") + r.Gruppo, false, true);
    else
        gruppo = livello([&] { return l.CercaCodice(1, kD1, r.NomeGruppo, true); },
                         [&] { return l.Inserisci(1, r.Gruppo, r.NomeGruppo); },
                         QStringLiteral("Errore interno durante l'importazione del gruppo ") + r.NomeGruppo, false);
    const QString erroreStagione = QStringLiteral("Errore interno durante l'importazione della stagione ") + r.RigaStagione;
    const QString erroreModello = QStringLiteral("Errore interno durante l'importazione del modello ") + r.RigaModello;
    const QString erroreVariante = QStringLiteral("Errore interno durante l'importazione della variante ") + r.RigaVariante;
    std::optional<int> stagione, modello;
    if (gruppo)
        stagione = livello([&] { return l.CercaCodice(2, kD, r.Stagione, false, TCollegamentoKelv::A(*gruppo)); },
                           [&] { return l.Inserisci(2, r.Stagione, TestoONull(r.DescStagione), QString::number(*gruppo)); },
                           erroreStagione, false);
    else
        ++falliti_, Log(erroreStagione);
    if (stagione)
        modello = livello([&] { return l.CercaCodice(3, kD, r.Modello, false, TCollegamentoKelv::A(*stagione)); },
                          [&] { return l.Inserisci(3, r.Modello, r.DescModello, QString::number(*stagione)); }, erroreModello, true);
    else
        ++falliti_, Log(erroreModello);
    if (modello)
        livello([&] { return l.CercaCodice(4, kD, r.Variante, false, TCollegamentoKelv::A(*modello)); },
                [&] { return l.Inserisci(4, r.Variante, r.DescVariante, QString::number(*modello)); }, erroreVariante, true);
    else
        ++falliti_, Log(erroreVariante);
    // Empty when the column is blank or the mode keeps no size set; without this test, an entry
    // with an empty short code would be looked up and inserted.
    if (!r.TagliaOperativa.isEmpty())
        livello([&] { return l.CercaCodice(5, kD, r.TagliaOperativa, false); }, [&] { return l.Inserisci(5, r.TagliaOperativa); },
                QStringLiteral("Errore interno durante l'importazione della taglia operativa ") + r.RigaTagliaOperativa, true);
}

void TFormImportaClassKELV::ButtonImportClassMasterfileClick()
{
    if (InCorso() || !ModificaConsentita()) return;
    // Read once and captured by value, so each line of the run is decoded in the same mode.
    const ModoMasterfile modo = Modo();
    importa(
        QStringLiteral("Importazione classificazioni"),
        [this, modo](const QString& riga) { rigaMasterfile(LeggiRigaMasterfile(riga, modo), modo); },
        [this] {
            Log(QStringLiteral("Articoli importati: ") + QString::number(inseriti_));
            Log(QStringLiteral("Articoli falliti: ") + QString::number(falliti_));
            Transazione().commitRetaining();
            Informazione(QStringLiteral("Importazione completata"));
        });
}

// Replaces the list codes in CLASSIFICAZIONE1 to 4 with the short codes of their entries and
// clears CLASSIFICAZIONE5. All four columns are checked before the first update, and one unmatched
// value stops everything. After a successful run the columns hold short codes, which a further run
// would again compare with CODICE.
void TFormImportaClassKELV::Button1Click()
{
    if (InCorso() || !ModificaConsentita()) return;
    Occupato([this] {
        Informazione(QStringLiteral("Avvio elaborazione. Attendere messagio di fine completamento o di eventuali errori!"));
        TListeKelv& l = Liste();
        plat::Transaction& tr = Transazione();
        // The registry holds texts, the lists integer codes: they are
        // compared as texts, so that a short code is never read as a number.
        const QString uguale = QStringLiteral("CAST(C.CODICE AS VARCHAR(11)) = A.CLASSIFICAZIONE%1");
        for (int n = 1; n <= 4; ++n) {
            plat::Statement s(&Archivio(), &tr);
            tr.startIfNeeded();
            // The first arg fills each %1 with the list number and the second puts the condition
            // in %2, so their order matters. Articles without a first classification are not
            // checked. For the others a null in a lower level matches no entry and is reported as
            // well.
            s.setSql(QStringLiteral("SELECT A.ID, A.CODICE, A.ESTENSIONE, A.CLASSIFICAZIONE%1 FROM ANAMAG A "
                                    "WHERE A.CLASSIFICAZIONE1 IS NOT NULL AND NOT EXISTS "
                                    "(SELECT 1 FROM CLASSIFICAZIONE%1 C WHERE %2) ORDER BY A.ID")
                         .arg(n)
                         .arg(uguale.arg(n)));
            QStringList anomalie;
            for (s.execQuery(); !s.eof(); s.next())
                anomalie << QStringLiteral("Verifica il prodotto ") + s.field(0).asString() + QStringLiteral(" con codice ") +
                                s.field(1).asString() + QStringLiteral(" ed estensione ") + s.field(2).asString() +
                                QStringLiteral(" e classificazione") + QString::number(n) + QLatin1Char(' ') +
                                s.field(3).asString();
            // The rows have been collected as texts, so the query is closed before any message is
            // shown.
            s.close();
            if (!anomalie.isEmpty()) {
                Errore(QStringLiteral("Riscontrate ") + QString::number(anomalie.size()) + QStringLiteral(" anomalie in classificazione") +
                       QString::number(n));
                for (const QString& a : anomalie) {
                    Log(a);
                    Informazione(a);
                }
                // Stops at the first list with anomalies; later lists are not examined until these
                // are corrected.
                return;
            }
        }
        // The four lists and the size sets are converted as one unit: a
        // failure leaves every article as it was, so that the check above
        // still accepts them on the next run.
        for (int n = 1; n <= 5; ++n) {
            try {
                // FIRST 1 with ORDER BY makes the subquery yield a single row, that of the lowest
                // matching code. WHERE EXISTS leaves unmatched values untouched, such as those of
                // articles the check passed over; without it they would become null.
                if (n <= 4)
                    l.Esegui(QStringLiteral("UPDATE ANAMAG A SET A.CLASSIFICAZIONE%1 = (SELECT FIRST 1 C.DESCRIZIONE FROM "
                                            "CLASSIFICAZIONE%1 C WHERE %2 ORDER BY C.CODICE) WHERE EXISTS "
                                            "(SELECT 1 FROM CLASSIFICAZIONE%1 C WHERE %2)")
                                 .arg(n)
                                 .arg(uguale.arg(n)),
                             {});
                else
                    l.Esegui(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE5 = NULL"), {});
            } catch (const plat::DbError& e) {
                // Undoes the columns already converted in this run: if list 3 fails, the updates
                // of lists 1 and 2 are withdrawn too.
                Annulla();
                Log(e.text());
                Errore(QStringLiteral("Errore nell'aggiornamento della classificazione") + QString::number(n));
                return;
            }
        }
        tr.commitRetaining();
        Informazione(QStringLiteral("Elaborazione completata!"));
    });
}

// The column numbers quoted here are those used by LeggiRigaMasterfile and
// LeggiLineaArticoliMasterfile, so a change of columns there must be repeated in this text.
QString TFormImportaClassKELV::TestoHelp()
{
    return QStringLiteral(
        "Il pulsante IMPORT CLASSFICAZIONI DA MASTER FILE serve per popolare le classificazioni dell'anagrafica magazzino\n"
        "- Modo Kelv Group: la stagione è composta dal 4° e dal 2° carattere della colonna 20;\n"
        "- Modi QY: la stagione è il valore intero della colonna 20;\n"
        "- Modo Kelv Group e Modo QY (taglia operativa): la classificazione 5 è letta dalla colonna 22;\n"
        "- Modo QY (solo taglie): la classificazione 5 non viene acquisita.\n\n"
        "Il pulsante CREA CODICI ARTICOLI DA MASTERFILE:\n"
        "- Modo Kelv Group: legge solo il seriale di 23 caratteri e la taglia operativa;\n"
        "- Modo QY (solo taglie): legge articolo, descrizione, codice EAN e taglia e valorizza la classificazione 5 "
        "ripetendo la taglia;\n"
        "- Modo QY (taglia operativa): come il precedente, ma legge la taglia operativa per la classificazione 5.");
}

void TFormImportaClassKELV::ButtonHelpClick() { Informazione(TestoHelp()); }

// Passes no parent, so the lifetime of the window is not tied to another widget.
TFinestraModulo* CreaFormImportaClassKELV(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TFormImportaClassKELV(slot, s);
}

} // namespace warf
