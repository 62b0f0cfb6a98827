#include "custom/seasons/GestioneFinestreZurForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <algorithm>
#include <optional>

#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/HandlerGuard.h"
#include "query/IBLQuery.h"

namespace warf {

const QStringList& TGestioneFinestreZurForm::ColonneChiave()
{
    static const QStringList c{QStringLiteral("IDSTAGIONE"), QStringLiteral("NRSCAGLIONE"), QStringLiteral("NRFINESTRA")};
    return c;
}

namespace {

constexpr int kSituazioneGriglia = 120;
const char* const kTabella = "PS_FINESTRESTAGIONI";

// The whole number of a field, or nothing.
std::optional<int> Intero(const QString& testo)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

} // namespace

TGestioneFinestreZurForm::TGestioneFinestreZurForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                                   QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    creaPagina();
    Inizializzazione();
}

TGestioneFinestreZurForm::~TGestioneFinestreZurForm()
{
    ZynGridStagioni->SetSorgenteDati(nullptr);
    QueryStagioni.close();
    TransBlocco.forceEnd();
    TransLista.forceEnd();
}

void TGestioneFinestreZurForm::creaPagina()
{
    auto* v = new QVBoxLayout(this);
    ZynGridStagioni = new TZynGrid(this);
    ZynGridStagioni->setObjectName(QStringLiteral("ZynGridStagioni"));
    v->addWidget(ZynGridStagioni, 1);

    auto* area = new QGridLayout;
    auto campo = [this](const char* nome, const char* colonna) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(&DataSourceStagioni);
        e->setDataField(QString::fromLatin1(colonna));
        return e;
    };
    auto pulsante = [this](const QString& testo, const char* nome) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    EditIDStag = campo("EditIDStag", "IDSTAGIONE");
    EditNrScaglione = campo("EditNrScaglione", "NRSCAGLIONE");
    EditNrFinestra = campo("EditNrFinestra", "NRFINESTRA");
    EditDataInizio = campo("EditDataInizio", "DATAINIZIOCONSEGNEFINESTRA");
    EditDataFine = campo("EditDataFine", "DATAFINECONSEGNAFINESTRE");
    EditDescrizione = campo("EditDescrizione", "DESCRIZIONE");
    EditDescrizione->setMaxLength(64);
    ButtonCercaStagione = pulsante(QStringLiteral("..."), "ButtonCercaStagione");
    ButtonCercaNrScaglione = pulsante(QStringLiteral("..."), "ButtonCercaNrScaglione");
    ButtonFinestreStandard = pulsante(QStringLiteral("Da finestra standard"), "ButtonFinestreStandard");
    LabelDecStagione = new QLabel(this);
    LabelDecStagione->setObjectName(QStringLiteral("LabelDecStagione"));
    LabelDecScaglione = new QLabel(this);
    LabelDecScaglione->setObjectName(QStringLiteral("LabelDecScaglione"));
    EtichettaDecodifica(LabelDecStagione);
    EtichettaDecodifica(LabelDecScaglione);
    LarghezzaPerCaratteri(EditIDStag, 8);
    LarghezzaPerCaratteri(EditNrScaglione, 8);
    LarghezzaPerCaratteri(EditNrFinestra, 8);
    LarghezzaPerCaratteri(EditDataInizio, 10);
    LarghezzaPerCaratteri(EditDataFine, 10);

    int r = 0;
    auto riga = [&](const QString& etichetta, QWidget* editor, QWidget* a = nullptr, QWidget* b = nullptr) {
        etichette_.push_back(EtichettaPulsante(etichetta, editor, this));
        area->addWidget(etichette_.back(), r, 0);
        area->addWidget(editor, r, 1);
        if (a) area->addWidget(a, r, 2);
        if (b) area->addWidget(b, r, 3);
        ++r;
    };
    riga(QStringLiteral("ID Stagione"), EditIDStag, ButtonCercaStagione, LabelDecStagione);
    riga(QStringLiteral("Nr. Scaglione"), EditNrScaglione, ButtonCercaNrScaglione, LabelDecScaglione);
    riga(QStringLiteral("Nr. Finestra"), EditNrFinestra, ButtonFinestreStandard);
    riga(QStringLiteral("Data inizio"), EditDataInizio);
    riga(QStringLiteral("Data fine"), EditDataFine);
    etichette_.push_back(EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, this));
    area->addWidget(etichette_.back(), r, 0);
    area->addWidget(EditDescrizione, r, 1, 1, 3);
    area->setColumnStretch(3, 1);
    for (QPushButton* b : {ButtonCercaStagione, ButtonCercaNrScaglione}) b->setFixedWidth(32);

    auto* comandi = new QVBoxLayout;
    comandi->setContentsMargins(0, 8, 0, 0);
    ButtonNuovo = pulsante(QStringLiteral("&Nuovo"), "ButtonNuovo");
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizza");
    ButtonElimina = pulsante(QStringLiteral("&Elimina"), "ButtonElimina");
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnulla");
    ButtonEdit = pulsante(QStringLiteral("Edit &X"), "ButtonEdit");
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), "ButtonChiudi");
    ButtonQuery = pulsante(QStringLiteral("Query"), "ButtonQuery");
    ButtonAggiorna = new plat::SpeedButton(this);
    ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    auto* prima = new QHBoxLayout;
    prima->addWidget(ButtonNuovo);
    prima->addWidget(ButtonEdit);
    prima->addWidget(ButtonMemorizza);
    prima->addWidget(ButtonAnnulla);
    prima->addWidget(ButtonElimina);
    prima->addStretch(1);
    prima->addWidget(ButtonAggiorna);
    prima->addWidget(ButtonQuery);
    prima->addWidget(ButtonChiudi);
    comandi->addLayout(prima);
    v->addLayout(area);
    v->addLayout(comandi);

    auto collega = [this](QPushButton* b, void (TGestioneFinestreZurForm::*h)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, h] { (this->*h)(); }, this));
    };
    collega(ButtonNuovo, &TGestioneFinestreZurForm::ButtonNuovoClick);
    collega(ButtonMemorizza, &TGestioneFinestreZurForm::ButtonMemorizzaClick);
    collega(ButtonElimina, &TGestioneFinestreZurForm::ButtonEliminaClick);
    collega(ButtonAnnulla, &TGestioneFinestreZurForm::ButtonAnnullaClick);
    collega(ButtonEdit, &TGestioneFinestreZurForm::ButtonEditClick);
    collega(ButtonQuery, &TGestioneFinestreZurForm::ButtonQueryClick);
    collega(ButtonCercaStagione, &TGestioneFinestreZurForm::ButtonCercaStagioneClick);
    collega(ButtonCercaNrScaglione, &TGestioneFinestreZurForm::ButtonCercaNrScaglioneClick);
    collega(ButtonFinestreStandard, &TGestioneFinestreZurForm::ButtonFinestreStandardClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonAggiorna, &QToolButton::clicked, this, plat::guarded([this] { ButtonAggiornaClick(); }, this));

    for (QTimer* t : {&TimerDecStagione, &TimerDecScaglione}) {
        t->setInterval(400);
        t->setSingleShot(true);
    }
    connect(&TimerDecStagione, &QTimer::timeout, this, plat::guarded([this] { TimerDecStagioneTimer(); }, this));
    connect(&TimerDecScaglione, &QTimer::timeout, this, plat::guarded([this] { TimerDecScaglioneTimer(); }, this));
    connect(EditIDStag, &QLineEdit::textChanged, this, [this] { TimerDecStagione.start(); });
    connect(EditNrScaglione, &QLineEdit::textChanged, this, [this] { TimerDecScaglione.start(); });
    resize(820, 560);
}

void TGestioneFinestreZurForm::Inizializzazione()
{
    TTabXForm& c = ctx();
    for (plat::Transaction* t : {&TransLista, &TransBlocco}) {
        t->setDatabase(&c.IBDatabase1);
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    QueryStagioni.setDatabase(&c.IBDatabase1);
    QueryStagioni.setTransaction(&TransLista);
    QueryAux.setDatabase(&c.IBDatabase1);
    QueryAux.setTransaction(&TransLista);
    DataSourceStagioni.setDataSet(&QueryStagioni);
    DataSourceStagioni.setAutoEdit(false);

    ZynGridStagioni->CodiceProgetto = kProgettoStrumenti;
    ZynGridStagioni->SetSituazione(kSituazioneGriglia);
    ZynGridStagioni->Utente = c.GetNumUser();
    ZynGridStagioni->TabellaPiccola = true;
    ZynGridStagioni->NomeTabella = QString::fromLatin1(kTabella);
    ZynGridStagioni->DirectoryBin = c.CaricaParametro(QStringLiteral("BinDir")).trimmed();
    ZynGridStagioni->Ditta = c.Ditta;
    QueryStagioni.beforeOpen = [this](plat::Dataset&) {
        if (ZynGridStagioni->RicercaInCorso()) return;
        QueryStagioni.setSql(QStringLiteral("SELECT * FROM PS_FINESTRESTAGIONI"));
        ZynGridStagioni->SQLIniziale = QStringList{QueryStagioni.sql()};
    };
    ZynGridStagioni->SetSorgenteDati(&QueryStagioni);
    try {
        TransLista.start();
        TransBlocco.start();
        QueryStagioni.open();
        // The statements of the update object, from the list's own columns;
        // the old key names the row a change rewrites.
        CreaSQLAggiornamento(QueryStagioni, QString::fromLatin1(kTabella), QStringLiteral("INSERT"), QueryStagioni);
        CreaSQLAggiornamento(QueryStagioni, QString::fromLatin1(kTabella), QStringLiteral("UPDATE"), QueryStagioni);
        QueryStagioni.modifySql += QStringLiteral(
            "\nWHERE (IDSTAGIONE=:OLD_IDSTAGIONE) AND (NRSCAGLIONE=:OLD_NRSCAGLIONE) AND (NRFINESTRA=:OLD_NRFINESTRA)");
        QueryStagioni.deleteSql = QStringLiteral(
            "DELETE FROM \"PS_FINESTRESTAGIONI\"\nWHERE (IDSTAGIONE=:IDSTAGIONE) AND (NRSCAGLIONE=:NRSCAGLIONE) AND "
            "(NRFINESTRA=:NRFINESTRA)");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Impossibile aprire la tabella delle finestre"), QString::fromUtf8(e.what())));
    }
    ComandiScrittura({ButtonNuovo, ButtonEdit, ButtonElimina, ButtonMemorizza});
    SettaggioInterfaccia(false);
}

void TGestioneFinestreZurForm::SettaggioInterfaccia(bool editing)
{
    Modifica = editing ? 1 : 0;
    ButtonAggiorna->setTag(Modifica);
    ButtonAggiorna->setGlyphFile(editing ? ctx().FileRosso : ctx().FileVerde);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCercaStagione, ButtonCercaNrScaglione, ButtonFinestreStandard,
                                                      ButtonMemorizza, ButtonAnnulla})
        w->setEnabled(editing);
    for (plat::DBEdit* e : {EditIDStag, EditNrScaglione, EditNrFinestra, EditDataInizio, EditDataFine, EditDescrizione})
        e->setReadOnly(!editing);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonNuovo, ButtonElimina, ButtonEdit, ButtonChiudi, ButtonQuery,
                                                      ZynGridStagioni})
        w->setEnabled(!editing);
    // The labels' buttons move the focus to their fields.
    for (QPushButton* b : etichette_) b->setEnabled(editing);
    ZynGridStagioni->viewport()->update();
}

QVariantList TGestioneFinestreZurForm::chiaveCorrente()
{
    if (!QueryStagioni.active() || QueryStagioni.isEmpty()) return {};
    QVariantList k;
    for (const QString& c : ColonneChiave()) k << QueryStagioni.findField(c)->value();
    return k;
}

bool TGestioneFinestreZurForm::posizionaSu(const QVariantList& chiave)
{
    return !chiave.isEmpty() && QueryStagioni.active() && QueryStagioni.locate(ColonneChiave(), chiave);
}

void TGestioneFinestreZurForm::riapri()
{
    const QVariantList chiave = chiaveCorrente();
    const int riga = QueryStagioni.active() ? QueryStagioni.recNo() : -1;
    ctx().AggiornaTabella(QueryStagioni, TTabXForm::TSegnalibro{}, false);
    // The same window, or the row at the same place when it is gone.
    if (!posizionaSu(chiave) && riga > 0) QueryStagioni.moveTo(std::min(riga, QueryStagioni.recordCount() - 1));
}

void TGestioneFinestreZurForm::rilasciaBlocco()
{
    // Rolled back: the update of the row to itself leaves no new version
    // behind that the list's own snapshot would then conflict with.
    if (TransBlocco.inTransaction()) TransBlocco.rollback();
}

void TGestioneFinestreZurForm::ButtonNuovoClick()
{
    if (!ModificaConsentita()) return;
    ctx().ChiudiTransEAggiorna(QueryStagioni, segnalibro_, conSegnalibro_, ButtonAggiorna);
    SettaggioInterfaccia(true);
    QueryStagioni.append();
    EditIDStag->setFocus();
}

void TGestioneFinestreZurForm::ButtonEditClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryStagioni.active() || QueryStagioni.isEmpty()) {
        Informazione(QStringLiteral("La tabella è vuota: premere \"Nuovo\" per inserire un nuovo record"));
        return;
    }
    // The edit starts from what is committed now, so that it never writes
    // over what another user stored since the list was read.
    const QVariantList scelta = chiaveCorrente();
    if (TransLista.inTransaction()) TransLista.commit();
    riapri();
    const bool presente = posizionaSu(scelta);
    const ParametriSql chiave{{QStringLiteral("S"), scelta.value(0)}, {QStringLiteral("C"), scelta.value(1)},
                              {QStringLiteral("F"), scelta.value(2)}};
    try {
        if (!presente) throw plat::DbError(QStringLiteral("riga non trovata"));
        rilasciaBlocco();
        TransBlocco.start();
        plat::Statement s(&ctx().IBDatabase1, &TransBlocco);
        ImpostaIstruzione(s,
                          QStringLiteral("UPDATE PS_FINESTRESTAGIONI SET IDSTAGIONE = :S, NRSCAGLIONE = :C, NRFINESTRA = :F "
                                         "WHERE IDSTAGIONE = :S AND NRSCAGLIONE = :C AND NRFINESTRA = :F"),
                          chiave);
        s.execQuery();
        if (s.rowsAffected() == 0) throw plat::DbError(QStringLiteral("riga non trovata"));
    } catch (const std::exception&) {
        rilasciaBlocco();
        Avviso(QStringLiteral(
            "Attenzione: il record selezionato è già soggetto a modifiche da parte di un altro utente. Provare ad aggiornare "
            "la griglia. Se dopo l'aggiornamento questo messaggio riappare, allora si consiglia di provare in un secondo "
            "momento ad eseguire le operazioni di modifica."));
        riapri();
        return;
    }
    SettaggioInterfaccia(true);
    QueryStagioni.edit();
    EditIDStag->setFocus();
}

void TGestioneFinestreZurForm::ButtonMemorizzaClick()
{
    if (Modifica != 1) {
        Informazione(QStringLiteral("Non ci sono modifiche da salvare"));
        return;
    }
    const std::pair<plat::DBEdit*, const char*> numeri[] = {{EditIDStag, "Inserire un ID Stagione valido"},
                                                            {EditNrScaglione, "Inserire un Nr. Scaglione valido"},
                                                            {EditNrFinestra, "Inserire un Nr. Finestra valido"}};
    for (const auto& [campo, avviso] : numeri)
        if (!Intero(campo->text())) {
            Avviso(QString::fromUtf8(avviso));
            campo->setFocus();
            return;
        }
    Memorizzazione();
}

bool TGestioneFinestreZurForm::Memorizzazione()
{
    rilasciaBlocco();
    const QVariantList chiave{EditIDStag->text().trimmed().toInt(), EditNrScaglione->text().trimmed().toInt(),
                              EditNrFinestra->text().trimmed().toInt()};
    TTabXForm::TSegnalibro prima = segnalibro_;
    try {
        ctx().ChiudiTransazione(QueryStagioni, segnalibro_, conSegnalibro_, ButtonAggiorna);
    } catch (const std::exception&) {
        segnalibro_ = prima;
        // The pending record stays as typed; the edit goes on.
        ButtonAggiorna->setTag(1);
        ButtonAggiorna->setGlyphFile(ctx().FileRosso);
        Avviso(QStringLiteral("Nr. Finestra già occupato oppure è presente un errore nei dati inseriti. Controllare"));
        return false;
    }
    ctx().AggiornaTabella(QueryStagioni, segnalibro_, conSegnalibro_);
    SettaggioInterfaccia(false);
    posizionaSu(chiave);
    return true;
}

void TGestioneFinestreZurForm::ButtonAnnullaClick()
{
    if (Modifica != 1) {
        Informazione(QStringLiteral("Non ci sono modifiche da annullare"));
        return;
    }
    if (!Conferma(QStringLiteral("Conferma l'annullamento delle modifiche apportate?"), TPredefinito::No)) return;
    Annullamento();
}

void TGestioneFinestreZurForm::Annullamento()
{
    rilasciaBlocco();
    // A new record has no place of its own: the list returns where it was
    // when "Nuovo" was pressed.
    if (QueryStagioni.state() != plat::Dataset::Insert && QueryStagioni.active() && !QueryStagioni.isEmpty())
        segnalibro_ = TTabXForm::TSegnalibro{QueryStagioni.bookmark(), QueryStagioni.field(0)->value()};
    if (QueryStagioni.isEditing()) QueryStagioni.cancel();
    QueryStagioni.close();
    if (TransLista.inTransaction()) TransLista.rollback();
    TransLista.start();
    ctx().AggiornaTabella(QueryStagioni, segnalibro_, true);
    SettaggioInterfaccia(false);
}

void TGestioneFinestreZurForm::ButtonAggiornaClick()
{
    if (Modifica == 1) {
        if (Conferma(QStringLiteral("Attenzione: sono state fatte delle modifiche che non sono state ancora salvate. Prima di "
                                    "aggiornare la griglia si desidera salvare gli aggiornamenti?")))
            Memorizzazione();
        else
            Annullamento();
        return;
    }
    riapri();
}

void TGestioneFinestreZurForm::ButtonEliminaClick()
{
    if (!ModificaConsentita()) return;
    const QVariantList scelta = chiaveCorrente();
    riapri();
    if (QueryStagioni.isEmpty()) {
        Informazione(QStringLiteral("La tabella è vuota"));
        return;
    }
    if (!Conferma(QStringLiteral("Confermare la cancellazione del record?"), TPredefinito::No)) return;
    // Another user deleted it meanwhile: nothing else is deleted in its place.
    if (!scelta.isEmpty() && !posizionaSu(scelta)) return;
    try {
        QueryStagioni.remove();
        ctx().ChiudiTransEAggiorna(QueryStagioni, segnalibro_, conSegnalibro_, ButtonAggiorna);
    } catch (const std::exception&) {
        Avviso(QStringLiteral("Impossibile cancellare questo record, altri utenti stanno lavorando su questo record"));
        try {
            Annullamento();
        } catch (const std::exception&) {
        }
    }
}

QString TGestioneFinestreZurForm::decodifica(const QString& sql, const ParametriSql& p)
{
    TransLista.startIfNeeded();
    QueryAux.close();
    ImpostaIstruzione(QueryAux, sql, p);
    QueryAux.open();
    const QString testo = QueryAux.isEmpty() ? QString() : QueryAux.field(0)->asString().trimmed();
    QueryAux.close();
    return testo;
}

void TGestioneFinestreZurForm::TimerDecStagioneTimer()
{
    TimerDecStagione.stop();
    const auto id = Intero(EditIDStag->text());
    // A field that is no number keeps the description it had.
    if (!id && !EditIDStag->text().trimmed().isEmpty()) return;
    try {
        LabelDecStagione->setText(id ? decodifica(QStringLiteral("SELECT DESCRIZIONE FROM PS_STAGIONI WHERE ID = :ID"),
                                                  {{QStringLiteral("ID"), *id}})
                                     : QString());
    } catch (const std::exception&) {
    }
}

void TGestioneFinestreZurForm::TimerDecScaglioneTimer()
{
    TimerDecScaglione.stop();
    const auto id = Intero(EditIDStag->text()), nr = Intero(EditNrScaglione->text());
    if ((!id || !nr) && !EditNrScaglione->text().trimmed().isEmpty() && !EditIDStag->text().trimmed().isEmpty()) return;
    try {
        LabelDecScaglione->setText(id && nr ? decodifica(QStringLiteral("SELECT DESCRIZIONE FROM PS_SCAGLIONIACCORDINI WHERE "
                                                                        "IDSTAGIONE = :S AND NRSCAGLIONE = :N"),
                                                         {{QStringLiteral("S"), *id}, {QStringLiteral("N"), *nr}})
                                            : QString());
    } catch (const std::exception&) {
    }
}

void TGestioneFinestreZurForm::ButtonCercaStagioneClick()
{
    if (Modifica != 1) return;
    DataSourceStagioni.updateRecord();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PS_STAGIONI"), kProgettoStrumenti, 121, 121,
                   {{QStringLiteral("ID"), QStringLiteral("Codice ID")},
                    {QStringLiteral("STAGIONE"), QStringLiteral("Cod. Stagione")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Stagione")}},
                   QStringLiteral("ID"), QStringLiteral("ID"), EditIDStag->text().trimmed());
    QString risposta;
    if (!EseguiRicerca(r, ctx().GetNumUser(), risposta)) return;
    const QString v = risposta.section(QLatin1Char(';'), 0, 0).trimmed();
    QueryStagioni.findField(QStringLiteral("IDSTAGIONE"))->setValue(v.isEmpty() ? QVariant() : QVariant(v.toInt()));
}

void TGestioneFinestreZurForm::ButtonCercaNrScaglioneClick()
{
    if (Modifica != 1) return;
    DataSourceStagioni.updateRecord();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PS_SCAGLIONIACCORDINI"), kProgettoStrumenti, 122, 122,
                   {{QStringLiteral("NRSCAGLIONE"), QStringLiteral("Nr. Scaglione")},
                    {QStringLiteral("DATALIMITE"), QStringLiteral("Data limite")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("NRSCAGLIONE"), QStringLiteral("NRSCAGLIONE"), EditNrScaglione->text().trimmed());
    // Only the tiers of the season typed: its number is checked as a whole
    // number before it becomes the filter's text.
    if (const auto stagione = Intero(EditIDStag->text())) {
        auto filtro = std::make_unique<TZynFiltroIn>();
        filtro->CampoFiltro = QStringLiteral("IDSTAGIONE");
        filtro->Query = QStringLiteral("SELECT %1 AS IDSTAGIONE FROM RDB$DATABASE").arg(*stagione);
        r.Filtro = std::move(filtro);
    }
    QString risposta;
    if (!EseguiRicerca(r, ctx().GetNumUser(), risposta)) return;
    const QString v = risposta.section(QLatin1Char(';'), 0, 0).trimmed();
    QueryStagioni.findField(QStringLiteral("NRSCAGLIONE"))->setValue(v.isEmpty() ? QVariant() : QVariant(v.toInt()));
}

void TGestioneFinestreZurForm::ButtonFinestreStandardClick()
{
    if (Modifica != 1) return;
    DataSourceStagioni.updateRecord();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PS_FINESTRESTANDARD"), kProgettoStrumenti, 123, 123,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DATAINIZIO"), QStringLiteral("Data inizio")},
                    {QStringLiteral("DATAFINE"), QStringLiteral("Data fine")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QString(), QString());
    QString risposta;
    if (!EseguiRicerca(r, ctx().GetNumUser(), risposta)) return;
    const auto codice = Intero(risposta.section(QLatin1Char(';'), 0, 0));
    if (!codice) return;
    TransLista.startIfNeeded();
    plat::Statement s(&ctx().IBDatabase1, &TransLista);
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICE, DATAINIZIO, DATAFINE, DESCRIZIONE FROM PS_FINESTRESTANDARD WHERE CODICE = :C"),
                      {{QStringLiteral("C"), *codice}});
    s.execQuery();
    if (s.eof()) return;
    QueryStagioni.findField(QStringLiteral("NRFINESTRA"))->setValue(s.field(0).v);
    QueryStagioni.findField(QStringLiteral("DATAINIZIOCONSEGNEFINESTRA"))->setValue(s.field(1).v);
    QueryStagioni.findField(QStringLiteral("DATAFINECONSEGNAFINESTRE"))->setValue(s.field(2).v);
    QueryStagioni.findField(QStringLiteral("DESCRIZIONE"))->setValue(s.field(3).v);
}

void TGestioneFinestreZurForm::ButtonQueryClick()
{
    plat::Transaction tr(&ctx().IBDatabase1);
    tr.start();
    plat::Table t(&ctx().IBDatabase1, &tr);
    t.setTableName(QString::fromLatin1(kTabella));
    t.open();
    LanciaQuery(t, ctx().IBDatabase1, ctx().CaricaParametro(QStringLiteral("BinDir")).trimmed(),
                ctx().CaricaParametro(QStringLiteral("Archivio")).trimmed(), ctx().Ditta, false);
    t.close();
}

bool TGestioneFinestreZurForm::canClose()
{
    return ConsentiChiusura(Modifica == 1, [this] {
        try {
            Annullamento();
        } catch (const std::exception&) {
        }
    });
}

void TGestioneFinestreZurForm::onClose(plat::CloseAction& action)
{
    TimerDecStagione.stop();
    TimerDecScaglione.stop();
    TFinestraStrumento::onClose(action);
}

TFinestraModulo* CreaGestioneFinestreZurForm(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TGestioneFinestreZurForm(slot, s);
}

} // namespace warf
