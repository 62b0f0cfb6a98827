/*
 * Copies storage locations from the progressive rows of one warehouse opening to those of another
 * that have none. The constructor lists the warehouses; choosing one loads its openings through
 * caricaAperture, and the visible entries are tied by position to the code and id lists kept
 * beside them. ButtonTravasaClick turns the four chosen positions into keys, reads the destination
 * rows to fill, asks for confirmation, then looks up and writes one row at a time. Reading,
 * searching and writing share one transaction with a single commit at the end. While the run lasts
 * inCorso_ keeps the window open and refuses a second start.
 */
#include "inventory/windows/TravasoUbicForm.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }

// A location of blanks is no location.
const QString kSenzaUbicazione = QStringLiteral("COALESCE(TRIM(UBICAZIONE), '') = ''");
} // namespace

// Builds the widgets, connects them and loads the warehouses last. One loop fills
// ComboCodMagazzino and both warehouse lists, so position i means the same warehouse in all three.
// A failed read is reported here and does not leave the constructor: the window still opens, with
// the entries read so far.
TTravasoUbicForm::TTravasoUbicForm(TDataModuleBase** slotDataModule, QWidget* owner)
    : TFinestraModulo(slotDataModule, owner)
{
    setObjectName(QStringLiteral("TTravasoUbicForm"));
    setCaption(QStringLiteral("Travaso ubicazioni"));
    setCentredOnScreen(true);
    resize(560, 260);
    // A fixed-width font keeps the columns of the entries aligned, as they are laid out by
    // character count and not by widget columns.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto lista = [&](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(false);
        c->setFont(fisso);
        c->setMinimumWidth(480);
        return c;
    };
    // The heading above a list is a flat button that takes no focus itself, neither by Tab nor by
    // click; its click handler moves the focus to the list below it.
    auto titolo = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ButtonMagazzinoOrigine = titolo(QStringLiteral("Magazzino origine"), "ButtonMagazzinoOrigine");
    ComboMagazzinoOrigine = lista("ComboMagazzinoOrigine");
    ButtonAperturaOrigine = titolo(QStringLiteral("ID Apertura origine"), "ButtonAperturaOrigine");
    ComboAperturaOrigine = lista("ComboAperturaOrigine");
    ButtonMagazzinoDestinazione = titolo(QStringLiteral("Magazzino destinazione"), "ButtonMagazzinoDestinazione");
    ComboMagazzinoDestinazione = lista("ComboMagazzinoDestinazione");
    ButtonaAperturaDestinazione = titolo(QStringLiteral("ID Apertura destinazione"), "ButtonaAperturaDestinazione");
    ComboAperturaDestinazione = lista("ComboAperturaDestinazione");
    ButtonTravasa = new QPushButton(QStringLiteral("&Travasa"), this);
    ButtonTravasa->setObjectName(QStringLiteral("ButtonTravasa"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    // With autoDefault set, Enter presses whichever of the two has the focus.
    for (QPushButton* b : {ButtonTravasa, ButtonChiudi}) b->setAutoDefault(true);

    auto* v = new QVBoxLayout(this);
    for (auto [b, c] : {std::pair<QPushButton*, QComboBox*>{ButtonMagazzinoOrigine, ComboMagazzinoOrigine},
                        {ButtonAperturaOrigine, ComboAperturaOrigine},
                        {ButtonMagazzinoDestinazione, ComboMagazzinoDestinazione},
                        {ButtonaAperturaDestinazione, ComboAperturaDestinazione}}) {
        v->addWidget(b, 0, Qt::AlignLeft);
        v->addWidget(c);
    }
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(ButtonTravasa);
    fondo->addWidget(ButtonChiudi);
    v->addStretch(1);
    v->addLayout(fondo);

    connect(ButtonMagazzinoOrigine, &QPushButton::clicked, this, [this] { ButtonMagazzinoOrigineClick(); });
    connect(ButtonAperturaOrigine, &QPushButton::clicked, this, [this] { ButtonAperturaOrigineClick(); });
    connect(ButtonMagazzinoDestinazione, &QPushButton::clicked, this, [this] { ButtonMagazzinoDestinazioneClick(); });
    connect(ButtonaAperturaDestinazione, &QPushButton::clicked, this, [this] { ButtonaAperturaDestinazioneClick(); });
    // activated is emitted for a choice of the user and not for setCurrentIndex, so filling the
    // lists and resetting them to -1 below starts no query. caricaAperture catches nothing itself:
    // an exception from it goes to the guarded wrapper.
    connect(ComboMagazzinoOrigine, &QComboBox::activated, this,
            plat::guarded([this] { ComboMagazzinoOrigineSelect(); }, this));
    connect(ComboMagazzinoDestinazione, &QComboBox::activated, this,
            plat::guarded([this] { ComboMagazzinoDestinazioneSelect(); }, this));
    connect(ButtonTravasa, &QPushButton::clicked, this, plat::guarded([this] { ButtonTravasaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    ComandiScrittura({ButtonTravasa});

    // The warehouses, in order of code.
    TTabXForm* ctx = Contesto();
    try {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString codice = s.field(0).asString();
            // The code is kept as read from the table, since the visible entry mixes it with
            // padding and description and is never parsed back.
            ComboCodMagazzino << codice;
            const QString voce = RiempiDestra(codice, 10) + QStringLiteral(" - ") + s.field(1).asString();
            ComboMagazzinoOrigine->addItem(voce);
            ComboMagazzinoDestinazione->addItem(voce);
        }
        s.close();
    } catch (const std::exception& e) {
        // A database error brings its own text(); for another exception what() is all there is.
        const auto* d = dynamic_cast<const plat::DbError*>(&e);
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura dei magazzini"),
                                     d ? d->text() : QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK, 0, this);
    }
    // Qt selects the first entry added to an empty list. Going back to -1 makes the user choose,
    // and lets ButtonTravasaClick tell a list left alone from a chosen first entry.
    for (QComboBox* c : {ComboMagazzinoOrigine, ComboAperturaOrigine, ComboMagazzinoDestinazione, ComboAperturaDestinazione})
        c->setCurrentIndex(-1);
}

TTravasoUbicForm::~TTravasoUbicForm() = default;

// The cast is not checked at run time: the slot given to the constructor has to hold a
// TDataModuleWarf.
TDataModuleWarf* TTravasoUbicForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Refuses the close from the moment the user confirms the transfer until its progress frame is
// taken down.
bool TTravasoUbicForm::canClose() { return !inCorso_; }

void TTravasoUbicForm::ButtonMagazzinoOrigineClick() { ComboMagazzinoOrigine->setFocus(); }
void TTravasoUbicForm::ButtonAperturaOrigineClick() { ComboAperturaOrigine->setFocus(); }
void TTravasoUbicForm::ButtonMagazzinoDestinazioneClick() { ComboMagazzinoDestinazione->setFocus(); }
void TTravasoUbicForm::ButtonaAperturaDestinazioneClick() { ComboAperturaDestinazione->setFocus(); }
void TTravasoUbicForm::ButtonChiudiClick() { close(); }

// Reloads the openings of one side. Both lists are emptied before anything can return or fail, so
// an opening of the previously chosen warehouse cannot stay selectable under the new one. Entries
// and ids are then appended in pairs: the id of entry i is ids[i].
void TTravasoUbicForm::caricaAperture(QComboBox* magazzino, QComboBox* aperture, QStringList& ids)
{
    aperture->clear();
    ids.clear();
    const int i = magazzino->currentIndex();
    if (i < 0 || i >= ComboCodMagazzino.size()) return;
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA FROM APERTUREMAG WHERE "
                                     "MAGAZZINO = :MAG ORDER BY IDAPERTURA"),
                      {{QStringLiteral("MAG"), ComboCodMagazzino[i].toInt()}});
    // A NULL date becomes an empty field and not an invalid date. An opening of 01/01/2023 linked
    // to a closing of 31/12/2022 shows as "01/01/2023-31/12/2022"; without a linked closing
    // nothing but padding follows the dash.
    auto data = [](const plat::Value& v) { return RiempiDestra(v.isNull() ? QString() : plat::dateToStr(v.asDate()), 10); };
    for (s.execQuery(); !s.eof(); s.next()) {
        ids << s.field(0).asString();
        aperture->addItem(data(s.field(1)) + QLatin1Char('-') + data(s.field(2)));
    }
    s.close();
    aperture->setCurrentIndex(-1);
}

void TTravasoUbicForm::ComboMagazzinoOrigineSelect()
{
    caricaAperture(ComboMagazzinoOrigine, ComboAperturaOrigine, ComboIDApertureOrigine);
}

void TTravasoUbicForm::ComboMagazzinoDestinazioneSelect()
{
    caricaAperture(ComboMagazzinoDestinazione, ComboAperturaDestinazione, ComboIDApertureDestinazione);
}

// Runs the transfer in two halves around the question: first the destination rows without location
// are read into memory, then each is looked up in the origin and updated. The returns before the
// question write nothing, and the result is told after the frame is gone.
void TTravasoUbicForm::ButtonTravasaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    const int mo = ComboMagazzinoOrigine->currentIndex(), ao = ComboAperturaOrigine->currentIndex();
    const int md = ComboMagazzinoDestinazione->currentIndex(), ad = ComboAperturaDestinazione->currentIndex();
    // A negative position means nothing was chosen. The warehouse positions need no upper check,
    // because the constructor appends each code before the entries that go with it.
    if (mo < 0 || ao < 0 || md < 0 || ad < 0 || ao >= ComboIDApertureOrigine.size() ||
        ad >= ComboIDApertureDestinazione.size()) {
        avviso(QStringLiteral("Attenzione: dati incompleti"), this);
        return;
    }
    const int origine = ComboCodMagazzino[mo].toInt(), idOrigine = ComboIDApertureOrigine[ao].toInt();
    const int destinazione = ComboCodMagazzino[md].toInt(), idDestinazione = ComboIDApertureDestinazione[ad].toInt();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // A transaction of the run's own, started now: it sees what the history
    // and other users committed, and a failure takes back the run alone.
    plat::Transaction tr(&db);
    // Concurrency is Firebird's snapshot isolation: the list read before the question and the
    // searches after it see one state, however long the user takes to answer. With nowait, a row
    // held by another user raises an error at once instead of leaving the run hanging.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Rolls back on whatever way out leaves the transaction open: no rows found, the answer No, a
    // failure. After the commit it finds no transaction and does nothing. It is declared after tr,
    // so it is destroyed first and tr is still alive when it runs.
    struct Fine {
        plat::Transaction& tr;
        ~Fine()
        {
            if (!tr.inTransaction()) return;
            try {
                tr.rollback();
            } catch (...) {
                // An exception leaving a destructor would end the program, so a failed rollback
                // falls back to forceEnd.
                tr.forceEnd();
            }
        }
    } fine{tr};

    // The destination rows without location, in order of ID.
    struct Riga {
        qint64 id;
        QString codice, estensione;
    };
    std::vector<Riga> righe;
    try {
        if (!tr.inTransaction()) tr.start();
        plat::Statement s(&db, &tr);
        // A NULL extension is read as '', the same form the search gives to the origin's
        // extension; comparing the two as NULL would match nothing.
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT ID, CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = :MAG "
                                         "AND IDAPERTURA = :IDAP AND ") +
                              kSenzaUbicazione + QStringLiteral(" ORDER BY ID"),
                          {{QStringLiteral("MAG"), destinazione}, {QStringLiteral("IDAP"), idDestinazione}});
        // All rows are collected before the first update, so no cursor is open on PROGMAG while it
        // is being changed, and the total for the progress bar is known.
        for (s.execQuery(); !s.eof(); s.next()) righe.push_back({s.field(0).asInt64(), s.field(1).asString(), s.field(2).asString()});
        s.close();
    } catch (const plat::DbError& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il travaso delle ubicazioni: elaborazione "
                                                    "annullata"),
                                     e.text()),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    if (righe.empty()) {
        avviso(QStringLiteral("Nel magazzino di destinazione indicato, per l'apertura selezionata non ci sono articoli "
                              "senza ubicazione"),
               this);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Avviare il travaso?"), plat::MsgType::Confirmation, plat::mbYesNo,
                         BottonePredefinito(TPredefinito::No), this) != plat::mrYes)
        return;

    inCorso_ = true;
    TElaborazioneFasi f(this, nullptr, 0);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi({ButtonTravasa, ButtonChiudi, ComboMagazzinoOrigine, ComboAperturaOrigine,
                     ComboMagazzinoDestinazione, ComboAperturaDestinazione});
    f.Mostra();
    f.Info().Label1->setText(QStringLiteral("Travaso ubicazioni in corso . . ."));
    f.MostraAvanzamento();
    // The loop below never looks for a cancel request, so the button is hidden: the run goes to
    // its end or fails.
    f.Info().ButtonAnnulla->hide();
    int travasate = 0;
    bool riuscito = false;
    QString testo;
    try {
        TAmbitoScrittura ambito(db, tr);
        plat::Statement cerca(&db, &tr);
        const qint64 n = qint64(righe.size());
        for (qint64 i = 0; i < n; ++i) {
            const Riga& r = righe[size_t(i)];
            f.Avanza(i + 1, n, QStringLiteral("Articolo ") + r.codice + QLatin1Char(' ') + r.estensione);
            // Same article and same extension: a row of A2 "M" takes the location of A2 "M" and
            // not that of A2 "S". If several origin rows qualify, the one with the lowest ID wins.
            // NOT applies to the whole comparison that follows it, so blank locations are skipped.
            ImpostaIstruzione(cerca,
                              QStringLiteral("SELECT FIRST 1 UBICAZIONE FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                                             "IDAPERTURA = :IDAP AND CODICE = :COD AND COALESCE(ESTENSIONE, '') = :EST "
                                             "AND NOT ") +
                                  kSenzaUbicazione + QStringLiteral(" ORDER BY ID"),
                              {{QStringLiteral("MAG"), origine},
                               {QStringLiteral("IDAP"), idOrigine},
                               {QStringLiteral("COD"), r.codice},
                               {QStringLiteral("EST"), r.estensione}});
            cerca.execQuery();
            const QString ubicazione = cerca.eof() ? QString() : cerca.field(0).asString();
            cerca.close();
            // No origin row has a location for this article: the destination row stays as it is
            // and is not counted.
            if (ubicazione.isEmpty()) continue;
            // Written by ID, so another row of the same article is not touched by this update.
            ambito.Esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = :UBI WHERE ID = :ID"),
                          {{QStringLiteral("UBI"), ubicazione}, {QStringLiteral("ID"), r.id}});
            // Counts rows written, not rows examined: with 10 destination rows and 4 matches the
            // bar reaches 10 and the final message says 4. Zero is a valid outcome too.
            ++travasate;
        }
        ambito.Conferma();
        tr.commit();
        // Set after the commit, so an error from Conferma or from the commit itself is reported as
        // a failure as well.
        riuscito = true;
    } catch (const ErroreScrittura& e) {
        testo = e.testo();
    } catch (const plat::DbError& e) {
        // A failed read: what the run wrote goes back with the transaction.
        testo = e.text();
    }
    // The frame goes and the commands come back before either message is shown, so the window is
    // usable again as soon as the message is answered.
    f.Nascondi();
    f.SbloccaComandi();
    inCorso_ = false;
    if (!riuscito) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il travaso delle ubicazioni: elaborazione "
                                                    "annullata"),
                                     testo),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    plat::messageDlg(QStringLiteral("Elaborazione completata\r") + QString::number(travasate) +
                         QStringLiteral(" ubicazioni travasate"),
                     plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
