/*
 * Imports articles and their INFO1 text from semicolon-separated files, through the run and pass
 * helpers of the base window. The article import reads the same file twice: classificazioni finds
 * or adds models and variants and counts errors, then, after a commit, articoli turns lines into
 * ANAMAG rows. The order matters, because the second pass starts only from a count of zero errors,
 * and its rollback must not take the new list entries with it. Both passes and the INFO1 update
 * work on the window's main transaction, which the click handlers commit.
 */
#include "custom/kelv/FormImportAnamagZur.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Column names handed to the list look-ups: lists 1 and 2 are searched with DESCRIZIONE1, lists 3
// to 6 with DESCRIZIONE.
const QString kD = QStringLiteral("DESCRIZIONE");
const QString kD1 = QStringLiteral("DESCRIZIONE1");

// CodificaInAnaMAg supplies the values under these same names, so a column added here needs its
// entry there too.
const QString kInserisciArticolo = TestoInserimento(
    QStringLiteral("ANAMAG"),
    {QStringLiteral("ID"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE"), QStringLiteral("CODICE2"), QStringLiteral("CODICE3"),
     QStringLiteral("DESCRIZIONE1"), QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("CLASSIFICAZIONE2"),
     QStringLiteral("CLASSIFICAZIONE3"), QStringLiteral("CLASSIFICAZIONE4"), QStringLiteral("CLASSIFICAZIONE5"),
     QStringLiteral("CLASSIFICAZIONE6"), QStringLiteral("DATACREAZIONE"), QStringLiteral("DATAULTIMAMODIFICA")});

} // namespace

QString TFormImportAnamagZur::IntestazioneArticoli()
{
    return QStringLiteral("Modello;Desc Modello;Variante;Desc Variante;Stagione;Gruppo;TagliaOperativa;SottoStagione");
}

QString TFormImportAnamagZur::IntestazioneLinee() { return QStringLiteral("Classificazione1;Linea"); }

TFormImportAnamagZur::TFormImportAnamagZur(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraKelv(slotDataModule, strumento, parent)
{
    auto* v = new QVBoxLayout(this);
    auto* campioni = new QHBoxLayout;
    ButtonCreaCampioneFile = Bottone(this, "ButtonCreaCampioneFile", QStringLiteral("&Crea campione file import"));
    ButtonCreaCampioneFileInfo1 = Bottone(this, "ButtonCreaCampioneFileInfo1", QStringLiteral("&Crea campione file info1"));
    CheckSaltaPrimaRiga = new QCheckBox(QStringLiteral("Salta prima riga"), this);
    CheckSaltaPrimaRiga->setObjectName(QStringLiteral("CheckSaltaPrimaRiga"));
    // On by default because the sample files made by this window begin with a header line.
    CheckSaltaPrimaRiga->setChecked(true);
    campioni->addWidget(ButtonCreaCampioneFile);
    campioni->addWidget(ButtonCreaCampioneFileInfo1);
    campioni->addWidget(CheckSaltaPrimaRiga);
    campioni->addStretch(1);
    v->addLayout(campioni);
    auto* import = new QHBoxLayout;
    ButtonImportAnamag = Bottone(this, "ButtonImportAnamag", QStringLiteral("Import Anamag"));
    ButtonImportAnamagInfo1 = Bottone(this, "ButtonImportAnamagInfo1", QStringLiteral("Import Anamag info1"));
    import->addWidget(ButtonImportAnamag);
    import->addWidget(ButtonImportAnamagInfo1);
    import->addStretch(1);
    v->addLayout(import);
    v->addWidget(new QLabel(QStringLiteral("Riepilogo:"), this));
    v->addWidget(MemoImport, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    ButtonChiudi = Bottone(this, "ButtonChiudi", QStringLiteral("&Chiudi"));
    barra->addWidget(ButtonChiudi);
    v->addLayout(barra);
    // One table ties the buttons to their methods, so a new button gets its click handler and its
    // busy handling from the loop below.
    const std::pair<QPushButton*, void (TFormImportAnamagZur::*)()> comandi[] = {
        {ButtonCreaCampioneFile, &TFormImportAnamagZur::ButtonCreaCampioneFileClick},
        {ButtonCreaCampioneFileInfo1, &TFormImportAnamagZur::ButtonCreaCampioneFileInfo1Click},
        {ButtonImportAnamag, &TFormImportAnamagZur::ButtonImportAnamagClick},
        {ButtonImportAnamagInfo1, &TFormImportAnamagZur::ButtonImportAnamagInfo1Click},
        {ButtonChiudi, &TFormImportAnamagZur::ButtonChiudiClick},
    };
    for (const auto& [b, m] : comandi) {
        // m is copied into the lambda: the table is gone when the constructor ends, long before a
        // click.
        connect(b, &QPushButton::clicked, this, plat::guarded([this, m = m] { (this->*m)(); }, this));
        ComandoOccupato(b);
    }
    ComandoOccupato(CheckSaltaPrimaRiga);
    ComandiScrittura({ButtonImportAnamag, ButtonImportAnamagInfo1});
    resize(620, 420);
}

void TFormImportAnamagZur::ButtonCreaCampioneFileClick() { CreaCampione(IntestazioneArticoli()); }
void TFormImportAnamagZur::ButtonCreaCampioneFileInfo1Click() { CreaCampione(IntestazioneLinee()); }

bool TFormImportAnamagZur::CodificaInAnaMAg(const QString& codice, const QString& codice2, const QString& codice3,
                                            const QString& estensione, const QString& descrizione, const QString& c1,
                                            const QString& c2, const QString& c3, const QString& c4, const QString& c5,
                                            const QString& c6)
{
    // Read once, so that creation and last-change date agree even around midnight.
    const QDate oggi = QDate::currentDate();
    ParametriSql p{{QStringLiteral("ID"), QVariant()},
                   {QStringLiteral("CODICE"), TestoONull(codice)},
                   {QStringLiteral("ESTENSIONE"), TestoONull(estensione)},
                   {QStringLiteral("CODICE2"), TestoONull(codice2)},
                   {QStringLiteral("CODICE3"), TestoONull(codice3)},
                   {QStringLiteral("DESCRIZIONE1"), TestoONull(descrizione)},
                   {QStringLiteral("CLASSIFICAZIONE1"), TestoONull(c1)},
                   {QStringLiteral("CLASSIFICAZIONE2"), TestoONull(c2)},
                   {QStringLiteral("CLASSIFICAZIONE3"), TestoONull(c3)},
                   {QStringLiteral("CLASSIFICAZIONE4"), TestoONull(c4)},
                   {QStringLiteral("CLASSIFICAZIONE5"), TestoONull(c5)},
                   {QStringLiteral("CLASSIFICAZIONE6"), TestoONull(c6)},
                   {QStringLiteral("DATACREAZIONE"), oggi},
                   {QStringLiteral("DATAULTIMAMODIFICA"), oggi}};
    try {
        // Fills the ID by position, so ID must stay the first entry of p. The number is drawn
        // inside the try: a failed draw is then reported like a failed insert, with the ID still
        // null in the statement file.
        p[0].second = Contesto()->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER")).toLongLong();
        Liste().Esegui(kInserisciArticolo, p);
        return true;
    } catch (const std::exception&) {
        RegistraErrore(ErroreInserimentoKelv(kInserisciArticolo, p, QString()), QStringLiteral("Errore.sql"));
        Log(QStringLiteral("Errore nella codifica dell'articolo nell'anagrafica di magazzino ") + kInserisciArticolo);
        return false;
    }
}

// Walks down group, season, model and variant, where the code found at one level is the parent of
// the next. Group and season must already exist; a missing model or variant is added. The work
// goes on after an error where it can, so one run logs as many problems as possible.
int TFormImportAnamagZur::classificazioni(const TRigaArticolo& r)
{
    TListeKelv& l = Liste();
    int errori = 0;
    const auto gruppo = l.CercaCodice(1, kD1, r.Gruppo, true);
    // The comma makes the log line and the count one statement, so both depend on the if.
    if (!gruppo) Log(QStringLiteral("Errore gruppo insesistente: ") + r.Gruppo), ++errori;
    // With no group, only the seasons of no group.
    const auto stagione = l.CercaCodice(2, kD1, r.Stagione, true,
                                        gruppo ? TCollegamentoKelv::AONull(*gruppo) : TCollegamentoKelv{TCollegamentoKelv::Nullo, {}});
    if (!stagione) Log(QStringLiteral("Errore stagione insesistente: ") + r.Stagione), ++errori;
    // Without both codes there is no sure parent, so nothing is added below a group or season that
    // was not found.
    if (gruppo && stagione) {
        // Returns the code of an entry under padre, inserting it when missing, or nothing when the
        // insert fails. A model repeated on ten lines is inserted by the first and found by the
        // other nine, since look-up and insert share the transaction.
        const auto livello = [&](int lista, const QString& codice, const QString& descrizione, int padre,
                                 const QString& rigaErrore) -> std::optional<int> {
            if (auto c = l.CercaCodice(lista, kD, codice, false, TCollegamentoKelv::A(padre))) return c;
            try {
                // Cut after ApiceAcuto, so the stored description has at most 40 characters
                // whatever the replacement does to its length.
                return l.Inserisci(lista, codice, ApiceAcuto(descrizione).left(40), QString::number(padre));
            } catch (const ErroreInserimentoKelv& e) {
                // A failed insert is counted here and the pass goes on to the next line.
                ++errori;
                RegistraErrore(e);
                Log(rigaErrore);
                Log(e.sql);
                return std::nullopt;
            }
        };
        // The variant needs the model's code as parent: when the model fails, the variant is not
        // tried and the line adds one error for the two.
        const auto modello = livello(3, r.ModelloLista(), r.DescModello, *stagione,
                                     QStringLiteral("Errore interno durante l'importazione del modello ") + r.Modello);
        if (modello)
            livello(4, r.VarianteLista(), r.DescVariante, *modello,
                    QStringLiteral("Errore interno durante l'importazione della variante ") + r.Modello);
    }
    // The sub-season is optional, so an empty one is no error. A filled one is searched without
    // any link to group or season.
    if (!r.SottoStagione.isEmpty() && !l.CercaCodice(6, kD, r.SottoStagione, false))
        Log(QStringLiteral("Errore sottostagione insesistente: ") + r.SottoStagione), ++errori;
    return errori;
}

// Checks the line again, then creates the missing sizes. The counters mix two units: a line that
// fails its checks adds 1 to falliti whatever its number of sizes, while after the checks each
// size adds 1 to one of the three.
void TFormImportAnamagZur::articoli(const TRigaArticolo& r, int numero, int& importati, int& falliti, int& presenti)
{
    TListeKelv& l = Liste();
    const QString riga = QStringLiteral("Errore alla riga ") + QString::number(numero);
    bool inErrore = false;
    // The size class is checked only in this pass. An unknown one therefore shows up after the new
    // models and variants have been committed.
    if (!l.CercaCodice(5, kD, r.TagliaOperativa, false))
        Log(riga + QStringLiteral(" Taglia operativa mancante o non trovata")), inErrore = true;
    // Cerca, not CercaCodice: the code is needed to link the season, and the description goes into
    // the article.
    const auto gruppo = l.Cerca(1, kD1, r.Gruppo, true);
    if (!gruppo) Log(riga + QStringLiteral(" Gruppo mancante o non trovata")), inErrore = true;
    const auto stagione = l.Cerca(2, kD1, r.Stagione, true,
                                  gruppo ? TCollegamentoKelv::AONull(gruppo->Codice) : TCollegamentoKelv{TCollegamentoKelv::Nullo, {}});
    if (!stagione) Log(riga + QStringLiteral(" Stagione mancante o non trovata")), inErrore = true;
    const QString codice = r.CodiceArticolo();
    // Tested only when the look-ups passed, so a line already in error does not get a second,
    // dependent message. A code of 14 or 16 characters fails the line.
    if (!inErrore && codice.size() != 15)
        Log(riga + QStringLiteral(" Codice articolo di lunghezza diversa da 15 caratteri")), inErrore = true;
    if (inErrore) {
        ++falliti;
        return;
    }
    // With an empty size set the loop does not run, and the line changes none of the counters.
    const QStringList taglie = l.Taglie(r.TagliaOperativa);
    for (const QString& taglia : taglie) {
        // An article is identified by code and size together. The query runs in the import's own
        // transaction, so it also sees rows made by earlier lines: a line with 3 new sizes given
        // twice counts 3 imported and 3 already present.
        const bool esiste = l.Leggi(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE"),
                                    {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), taglia}})
                                .toInt() > 0;
        if (esiste) {
            ++presenti;
            continue;
        }
        // Drawn only for an article to create: a random code is never spent on one that exists.
        // In the run's transaction, so that a cancelled import gives its codes back.
        QString codice3;
        ModuloDocumenti().DecodificaCodiceArticolo3KELV(codice, codice3, &Transazione());
        // Group and season are stored by the description found in the lists, the other four
        // classifications as the file gives them. CLASSIFICAZIONE3 thus holds the model, which the
        // INFO1 import searches for. A failed size does not stop the remaining ones.
        if (CodificaInAnaMAg(codice, QString(), codice3, taglia, r.Descrizione(), gruppo->Descrizione, stagione->Descrizione,
                             r.Modello, r.Variante, r.TagliaOperativa, r.SottoStagione))
            ++importati;
        else
            ++falliti;
    }
}

void TFormImportAnamagZur::ButtonImportAnamagClick()
{
    Esecuzione([&](const QString& file, int n) {
        // Read once for both passes, so they skip the same first line.
        const bool salta = CheckSaltaPrimaRiga->isChecked();
        Log(QStringLiteral("Inizio importazione classificazioni"));
        int errori = 0;
        {
            // The block ends the life of the progress window before any later message or the next
            // pass.
            const auto info = Avanzamento(QStringLiteral("Importazione classificazioni"));
            // On false the rollback and the message have already been done by Passata, so a plain
            // return is enough.
            if (!Passata(file, salta, n, *info, [&](const QString& riga, int) { errori += classificazioni(LeggiRigaArticolo(riga)); },
                         QStringLiteral("Nessun articolo è stato importato: controllare il file e ripetere l'importazione.")))
                return;
        }
        if (errori > 0) {
            // The models and variants added stay; no article is made.
            Transazione().commitRetaining();
            const QString m = QStringLiteral(
                "Sono presenti alcuni errori nelle classificazioni. Impossibile procedere con l'acquisizione dell'anamag");
            Log(m);
            Avviso(m);
            return;
        }
        // Makes the new models and variants permanent before any article is tried, so that a
        // rollback of the second pass undoes articles only. The retaining commit leaves the
        // transaction open for that pass.
        Transazione().commitRetaining();
        int importati = 0, falliti = 0, presenti = 0;
        {
            const auto info = Avanzamento(QStringLiteral("Importazione anamag"));
            Log(QStringLiteral("Inizio importazione anamag"));
            if (!Passata(file, salta, n, *info,
                         [&](const QString& riga, int numero) { articoli(LeggiRigaArticolo(riga), numero, importati, falliti, presenti); },
                         QStringLiteral("Nessun articolo è stato importato: controllare il file e ripetere l'importazione.")))
                return;
        }
        const QString conteggi = QStringLiteral("Articoli falliti: ") + QString::number(falliti);
        // One failure cancels the whole pass: with 120 articles inserted and 1 failed, the log
        // says 120 not imported and 1 failed, and no article stays. Articles already present are
        // not failures.
        if (falliti > 0) {
            Annulla();
            Log(QStringLiteral("Articoli NON importati: ") + QString::number(importati));
            Log(conteggi);
            Log(QStringLiteral("Articoli già presenti: ") + QString::number(presenti));
            Errore(QStringLiteral("Sono avvenuti uno o più errori. IMPORT ANNULLATO. Risolvere gli errori e riprovare."));
            return;
        }
        Transazione().commitRetaining();
        Log(QStringLiteral("Articoli importati: ") + QString::number(importati));
        Log(conteggi);
        Log(QStringLiteral("Articoli già presenti: ") + QString::number(presenti));
        Informazione(QStringLiteral("Importazione completata"));
    });
}

// Runs a single pass and commits at its end. Unlike the article import, it is not all or nothing:
// an update refused by the database is logged and the others are kept.
void TFormImportAnamagZur::ButtonImportAnamagInfo1Click()
{
    Esecuzione([&](const QString& file, int n) {
        Log(QStringLiteral("Inizio importazione linee"));
        const auto info = Avanzamento(QStringLiteral("Importazione linee"));
        if (!Passata(file, CheckSaltaPrimaRiga->isChecked(), n, *info,
                     [&](const QString& testo, int) {
                         const TRigaLinea r = LeggiRigaLinea(testo);
                         try {
                             // Changes the articles of the model in every group, season and size.
                             // If the file names a model twice, the later line wins; a model with
                             // no articles updates no rows and raises no error.
                             Liste().Esegui(QStringLiteral("UPDATE ANAMAG SET INFO1 = :INFO1 WHERE CLASSIFICAZIONE3 = :MODELLO"),
                                            {{QStringLiteral("INFO1"), r.Linea}, {QStringLiteral("MODELLO"), r.Modello}});
                         } catch (const plat::DbError&) {
                             // Caught here because a DbError leaving the lambda would end the pass
                             // and roll back the lines already done.
                             Log(QStringLiteral("Errore impossibile aggiornare la classificazione ") + r.Modello);
                         }
                     },
                     QStringLiteral("Nessuna linea è stata importata: controllare il file e ripetere l'importazione.")))
            return;
        Transazione().commitRetaining();
        info->close();
        Log(QStringLiteral("Importazione completata"));
    });
}

// The window is made without a parent, so the caller has to see to its deletion.
TFinestraModulo* CreaFormImportAnamagZur(TDataModuleBase** slot, const TStrumentoCliente& s) { return new TFormImportAnamagZur(slot, s); }

} // namespace warf
