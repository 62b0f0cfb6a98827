/*
 * Computes the percentage gain on one article by comparing the average price of its loads with
 * that of its unloads. The constructor opens the transaction, restores the excluded causals and
 * loads the article; the search button can replace that article. ButtonCalcolaClick then validates
 * the period, calls Somma once for each direction, lets Medie derive averages and gain, and writes
 * the fields. All reads share QueryAux1 and Transazione2, so each step closes the query before the
 * next one uses it. Closing the dialog stores the excluded causals for the next opening.
 */
#include "articles/prices/GuadagnoForm.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "articles/data/ChiamateEsterne.h"
#include "articles/tools/UltimaVendita.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// One key for both the read in the constructor and the write in onClose; if they differed, the
// saved list would not come back.
const QString kChiaveCausali = QStringLiteral("CAUSALI_ESCLUSE_SU_GUADAGNO");

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// The module pointer is only kept, not deleted in the destructor, so it has to outlive the dialog.
// Queries and transaction are set up before the last step, CaricaArticolo, which already needs
// them.
TGuadagnoForm::TGuadagnoForm(QWidget* owner, TDataModuleWarf* modulo, const QString& idArticolo)
    : plat::Dialog(owner), IDArticolo(idArticolo), modulo_(modulo)
{
    setObjectName(QStringLiteral("GuadagnoForm"));
    setCaption(QStringLiteral("Calcolo guadagno di un articolo"));
    auto sola = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    // A caption in the form of a flat button: it takes no focus, so the tab key goes from field to
    // field. Three of them are connected below to move the focus to their field.
    auto etichetta = [this](const char* nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("text-align:left"));
        return b;
    };
    EditCodice1 = sola("EditCodice1");
    EditEstensione1 = sola("EditEstensione1");
    EditEstensione1->setMaximumWidth(60);
    EditCodice2 = sola("EditCodice2");
    EditDescrizione1 = sola("EditDescrizione1");
    EditDescrizione2 = sola("EditDescrizione2");
    EditDataIniziale = new TEditData(this);
    EditDataIniziale->setObjectName(QStringLiteral("EditDataIniziale"));
    EditDataFinale = new TEditData(this);
    EditDataFinale->setObjectName(QStringLiteral("EditDataFinale"));
    for (TEditData* d : {EditDataIniziale, EditDataFinale}) d->setMaxLength(10);
    CheckGiacenzeIniziali = new QCheckBox(QStringLiteral("Considera giacenze inizio anno"), this);
    CheckGiacenzeIniziali->setObjectName(QStringLiteral("CheckGiacenzeIniziali"));
    CheckGiacenzeIniziali->setChecked(true);
    EditCausaliEscluse = new QLineEdit(this);
    EditCausaliEscluse->setObjectName(QStringLiteral("EditCausaliEscluse"));
    EditQTotaleCar = sola("EditQTotaleCar");
    EditPTotaleCar = sola("EditPTotaleCar");
    EditPMedioCar = sola("EditPMedioCar");
    EditQTotaleScar = sola("EditQTotaleScar");
    EditPTotaleScar = sola("EditPTotaleScar");
    EditPMedioScar = sola("EditPMedioScar");
    EditGuadagnoFinale = sola("EditGuadagnoFinale");
    for (QLineEdit* e : {EditQTotaleCar, EditPTotaleCar, EditPMedioCar, EditQTotaleScar, EditPTotaleScar, EditPMedioScar,
                         EditGuadagnoFinale})
        e->setAlignment(Qt::AlignRight);

    ButtonRicerca = new QPushButton(QStringLiteral("&Ricerca"), this);
    ButtonRicerca->setObjectName(QStringLiteral("ButtonRicerca"));
    ButtonCalcola = new QPushButton(QStringLiteral("Calc. &Guadagno"), this);
    ButtonCalcola->setObjectName(QStringLiteral("ButtonCalcola"));
    ButtonImportUbicazioniHelp = new QPushButton(QStringLiteral("?"), this);
    ButtonImportUbicazioniHelp->setObjectName(QStringLiteral("ButtonImportUbicazioniHelp"));
    ButtonImportUbicazioniHelp->setMaximumWidth(28);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonDataIniziale = etichetta("ButtonDataIniziale", QStringLiteral("Data iniziale"));
    ButtonDataFinale = etichetta("ButtonDataFinale", QStringLiteral("Data finale"));
    ButtonCausaliEscluse = etichetta("ButtonCausaliEscluse", QStringLiteral("Causali escluse"));

    auto* articolo = new QGridLayout;
    articolo->addWidget(etichetta("ButtonCodArt1", QStringLiteral("Cod. Art. 1")), 0, 0);
    articolo->addWidget(EditCodice1, 0, 1);
    articolo->addWidget(EditEstensione1, 0, 2);
    articolo->addWidget(ButtonRicerca, 0, 3);
    articolo->addWidget(etichetta("ButtonCodArt2", QStringLiteral("Cod. Art. 2")), 1, 0);
    articolo->addWidget(EditCodice2, 1, 1, 1, 2);
    articolo->addWidget(etichetta("ButtonDescrizione", QStringLiteral("Descrizione")), 2, 0);
    articolo->addWidget(EditDescrizione1, 2, 1, 1, 3);
    articolo->addWidget(EditDescrizione2, 3, 1, 1, 3);
    auto* filtri = new QGridLayout;
    filtri->addWidget(ButtonDataIniziale, 0, 0);
    filtri->addWidget(EditDataIniziale, 0, 1);
    filtri->addWidget(ButtonDataFinale, 0, 2);
    filtri->addWidget(EditDataFinale, 0, 3);
    filtri->addWidget(CheckGiacenzeIniziali, 1, 0, 1, 4);
    filtri->addWidget(ButtonCausaliEscluse, 2, 0);
    filtri->addWidget(EditCausaliEscluse, 2, 1, 1, 3);
    auto* gruppo = new QGroupBox(QStringLiteral(" Valori ottenuti "), this);
    auto* valori = new QGridLayout(gruppo);
    // Pairs each caption with its field in display order, so a new result is added as one entry
    // here. The captions hold accented letters and are decoded as UTF-8.
    const std::pair<const char*, QLineEdit*> righe[] = {
        {"Quantità totale caricata", EditQTotaleCar}, {"Prezzo totale carichi", EditPTotaleCar},
        {"Prezzo medio carichi", EditPMedioCar},      {"Quantità totale scaricata", EditQTotaleScar},
        {"Prezzo totale scarichi", EditPTotaleScar},  {"Prezzo medio scarichi", EditPMedioScar},
        {"Guadagno", EditGuadagnoFinale}};
    int r = 0;
    for (const auto& [t, e] : righe) {
        valori->addWidget(new QLabel(QString::fromUtf8(t), gruppo), r, 0);
        // The row advances only with this second call, which keeps caption and field on the same
        // line.
        valori->addWidget(e, r++, 1);
    }
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonImportUbicazioniHelp);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonCalcola);
    pulsanti->addWidget(ButtonChiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(articolo);
    l->addLayout(filtri);
    l->addWidget(gruppo);
    l->addLayout(pulsanti);
    setMinimumWidth(460);

    connect(ButtonRicerca, &QPushButton::clicked, this, [this] { ButtonRicercaClick(); });
    connect(ButtonCalcola, &QPushButton::clicked, this, [this] { ButtonCalcolaClick(); });
    connect(ButtonImportUbicazioniHelp, &QPushButton::clicked, this, [this] { ButtonImportUbicazioniHelpClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { reject(); });
    connect(ButtonDataIniziale, &QPushButton::clicked, this, [this] { EditDataIniziale->setFocus(); });
    connect(ButtonDataFinale, &QPushButton::clicked, this, [this] { EditDataFinale->setFocus(); });
    connect(ButtonCausaliEscluse, &QPushButton::clicked, this, [this] { EditCausaliEscluse->setFocus(); });

    // Inizializzazione
    CaricaIcona();
    // Set before the start, since they decide how the transaction begins. In Firebird, concurrency
    // gives a stable snapshot, so the opening stock and both sums see the same state of the data,
    // and nowait makes a lock conflict fail at once instead of blocking the window.
    Transazione2.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Transazione2.setDatabase(&ctx()->IBDatabase1);
    QueryAux1.setDatabase(&ctx()->IBDatabase1);
    QueryAux1.setTransaction(&Transazione2);
    try {
        Transazione2.start();
        // A failure here or in the start is reported and the dialog still opens, with the
        // exclusion field left empty.
        EditCausaliEscluse->setText(ctx()->ValoreTabX(kChiaveCausali, false));
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)),
                         plat::MsgType::Error, plat::mbOK);
    }
    CaricaArticolo();
}

TGuadagnoForm::~TGuadagnoForm()
{
    // The query is closed before the transaction it reads in is ended.
    QueryAux1.close();
    Transazione2.forceEnd();
}

TTabXForm* TGuadagnoForm::ctx() const { return modulo_->Contesto(); }

void TGuadagnoForm::CaricaIcona()
{
    // The icon is optional: without the file in the program folder setIconFile is not called.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
}

// Loads codes and descriptions for IDArticolo. Everything is cleared first, so an ID that is not a
// number or has no record leaves blank fields rather than the previous article. The calculation
// uses codice_ and estensione_ as set here, not the text of the fields.
void TGuadagnoForm::CaricaArticolo()
{
    codice_.clear();
    estensione_.clear();
    for (QLineEdit* e : {EditCodice1, EditEstensione1, EditCodice2, EditDescrizione1, EditDescrizione2}) e->clear();
    bool ok = false;
    const qint64 id = IDArticolo.trimmed().toLongLong(&ok);
    if (!ok) return;
    try {
        QueryAux1.close();
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT CODICE,ESTENSIONE,CODICE2,DESCRIZIONE1,DESCRIZIONE2 FROM ANAMAG WHERE ID=:ID"),
                          {{QStringLiteral("ID"), id}});
        QueryAux1.open();
        if (!QueryAux1.eof()) {
            codice_ = QueryAux1.fieldByName(QStringLiteral("CODICE")).asString();
            estensione_ = QueryAux1.fieldByName(QStringLiteral("ESTENSIONE")).asString();
            EditCodice1->setText(codice_);
            EditEstensione1->setText(estensione_);
            EditCodice2->setText(QueryAux1.fieldByName(QStringLiteral("CODICE2")).asString());
            EditDescrizione1->setText(QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
            EditDescrizione2->setText(QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE2")).asString());
        }
        QueryAux1.close();
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura dell'articolo"), testo(e)),
                         plat::MsgType::Error, plat::mbOK);
    }
}

// Sends the search request as XML to an external search and takes the ID it answers with. A blank
// answer means that nothing was chosen, and the current article stays. Any exception ends in one
// fixed message without the exception's own text.
void TGuadagnoForm::ButtonRicercaClick()
{
    try {
        TZynRicerca r;
        r.NomeTabella = QStringLiteral("ANAMAG");
        r.CodiceProgettoForm = 200;
        r.SituazioneForm = 52;
        r.CodiceProgetto = 200;
        r.SituazioneZynGrid = 53;
        r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Articolo"));
        r.CampiRic.Aggiungi(QStringLiteral("ESTENSIONE"), QStringLiteral("Estensione"));
        r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione"));
        r.CampiRic.Aggiungi(QStringLiteral("FORNITORE"), QStringLiteral("Fornitore"));
        // The answer is used below as an article ID, so ID is the sole return field requested.
        r.CampiRitorno << QStringLiteral("ID");
        QString risposta;
        RicercaArticoliSostituibile()(ctx()->NumUtente, GeneraTestoXML(r), risposta);
        if (risposta.trimmed().isEmpty()) return;
        IDArticolo = risposta.trimmed();
        CaricaArticolo();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore nell'accesso alla DLL Azinel"), plat::MsgType::Error, plat::mbOK);
    }
}

// Derives averages and gain from the four totals. Loads of 10 pieces worth 50 give PMC 5; unloads
// of 4 worth 32 give PMS 8; the gain is (8-5)*100/8 = 37.5. It is a share of the selling price,
// not a markup on cost, which would be 60. A cost of 10 against the same 8 gives -25.
TGuadagnoForm::Valori TGuadagnoForm::Medie(double qc, double vc, double qs, double vs)
{
    Valori v;
    v.QC = qc;
    v.VC = vc;
    v.QS = qs;
    v.VS = vs;
    // Quantities within 0.01 of zero count as zero, which avoids dividing by nothing or by a
    // rounding remainder. The average is then 0, so an article with unloads but no loads shows a
    // gain of 100.
    v.PMC = std::fabs(qc) <= 0.01 ? 0 : vc / qc;
    v.PMS = std::fabs(qs) <= 0.01 ? 0 : vs / qs;
    // The same threshold guards the last division: with no usable selling price the gain is
    // reported as 0.
    v.G = std::fabs(v.PMS) <= 0.01 ? 0 : (v.PMS - v.PMC) * 100 / v.PMS;
    return v;
}

// Adds quantity and value of the movements in one direction to q and v. It accumulates and does
// not reset them, so the caller passes variables already set to zero. Exceptions are left to
// ButtonCalcolaClick, which closes the query and reports them.
void TGuadagnoForm::Somma(int verso, const QString& codice, const QString& estensione, const QDate& inizio,
                          const QDate& fine, const QStringList& escluse, double& q, double& v)
{
    // The left join keeps movements whose causal is missing from CAUMAG1; their direction is NULL
    // and is read as 0 further down, so they match neither 1 nor -1 and end up in neither sum.
    QString sql = QStringLiteral("SELECT SUM(A.QUANTITA) AS QTA_TOT,A.PREZZO FROM MOVMAG A LEFT JOIN CAUMAG1 B ON "
                                 "(A.CAUSALE=B.CODICE) WHERE (A.MAGAZZINO=:MAGAZZINO) AND(A.CODICEARTICOLO=:CODICE)");
    ParametriSql p = {{QStringLiteral("MAGAZZINO"), modulo_->MagazzinoCorrente.trimmed()},
                      {QStringLiteral("CODICE"), codice}};
    // Two forms are needed because an equality with NULL is not true in SQL: an article without
    // extension has to ask for IS NULL to find its movements.
    if (estensione.isEmpty()) {
        sql += QStringLiteral(" AND(A.ESTENSIONECODICEART IS NULL)");
    } else {
        sql += QStringLiteral(" AND(A.ESTENSIONECODICEART=:ESTENSIONE)");
        p.push_back({QStringLiteral("ESTENSIONE"), estensione});
    }
    // Both ends of the period are included, and an invalid date means no limit on that side.
    if (inizio.isValid()) {
        sql += QStringLiteral(" AND(A.DATA>=:INIZIO)");
        p.push_back({QStringLiteral("INIZIO"), inizio});
    }
    if (fine.isValid()) {
        sql += QStringLiteral(" AND(A.DATA<=:FINE)");
        p.push_back({QStringLiteral("FINE"), fine});
    }
    // verso is 1 for loads and -1 for unloads. As an int it is written straight into the text,
    // while the other values travel as parameters.
    sql += QStringLiteral(" AND(COALESCE(B.MOVIMENTAQPRESENTE,0)=%1)").arg(verso);
    // Each excluded causal gets a parameter of its own: two codes produce
    // (A.CAUSALE<>:CAUSALE0)AND(A.CAUSALE<>:CAUSALE1). The empty list is skipped because an empty
    // pair of parentheses would be invalid SQL.
    if (!escluse.isEmpty()) {
        QStringList c;
        for (int i = 0; i < escluse.size(); ++i) {
            c << QStringLiteral("(A.CAUSALE<>:CAUSALE%1)").arg(i);
            p.push_back({QStringLiteral("CAUSALE%1").arg(i), escluse[i]});
        }
        sql += QStringLiteral(" AND(") + c.join(QStringLiteral("AND")) + QStringLiteral(")");
    }
    // One row per distinct price lets the value be computed from the summed quantity.
    sql += QStringLiteral(" GROUP BY A.PREZZO");
    QueryAux1.close();
    ImpostaIstruzione(QueryAux1, sql, p);
    QueryAux1.open();
    // Pieces are weighted by price: 5 at 2.00 and 3 at 4.00 add 8 to q and 10 + 12 = 22 to v.
    for (; !QueryAux1.eof(); QueryAux1.next()) {
        const double qta = QueryAux1.fieldByName(QStringLiteral("QTA_TOT")).asFloat();
        q += qta;
        v += QueryAux1.fieldByName(QStringLiteral("PREZZO")).asFloat() * qta;
    }
    QueryAux1.close();
}

// Returns true once Ultimi and the result fields hold new values. On a refused date or an error it
// returns false and both keep the results of the previous calculation.
bool TGuadagnoForm::ButtonCalcolaClick()
{
    // A blank field leaves its date invalid, which means no limit. Anything else must parse, and
    // the focus returns to the field that did not.
    QDate inizio, fine;
    if (!EditDataIniziale->text().trimmed().isEmpty() && !plat::strToDate(EditDataIniziale->text().trimmed(), inizio)) {
        avviso(QStringLiteral("Attenzione: impostare una data iniziale valida"));
        EditDataIniziale->setFocus();
        return false;
    }
    if (!EditDataFinale->text().trimmed().isEmpty() && !plat::strToDate(EditDataFinale->text().trimmed(), fine)) {
        avviso(QStringLiteral("Attenzione: impostare una data finale valida"));
        EditDataFinale->setFocus();
        return false;
    }
    const bool giacenze = CheckGiacenzeIniziali->isChecked();
    const QString apertura = modulo_->IDAperturaCorrente.trimmed();
    try {
        // The snapshot taken at the last start does not show later commits; restarting takes a new
        // one, so movements entered since then are counted.
        Transazione2.restart();
        // With the opening stock included, the period may not start before the opening date, since
        // earlier movements would be added on top of that stock. For an opening on 1 January a
        // start of 15 December is refused, and a blank start becomes 1 January. If no opening date
        // is found, the start stays as typed.
        if (giacenze) {
            ImpostaIstruzione(QueryAux1,
                              QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE (MAGAZZINO=:MAGAZZINO) AND(IDAPERTURA=:APERTURA)"),
                              {{QStringLiteral("MAGAZZINO"), modulo_->MagazzinoCorrente.trimmed()},
                               {QStringLiteral("APERTURA"), apertura}});
            QueryAux1.open();
            if (!QueryAux1.eof() && !QueryAux1.fieldByName(QStringLiteral("DATAAPERTURA")).isNull()) {
                const QDate dataApertura = QueryAux1.fieldByName(QStringLiteral("DATAAPERTURA")).asDate();
                // Closed before the check because the refusal returns from inside this block, and
                // the query must be free for the next calculation.
                QueryAux1.close();
                if (inizio.isValid() && inizio < dataApertura) {
                    avviso(QStringLiteral("Attenzione: la data apertura è ") + plat::dateToStr(dataApertura) +
                           QStringLiteral(".\nSe si considerano le giacenze di inizio anno non si può impostare una data "
                                          "iniziale antecedente"));
                    return false;
                }
                if (!inizio.isValid()) inizio = dataApertura;
            }
            QueryAux1.close();
        }
        // Causal codes are stored with the acute accent in place of a quote.
        QStringList escluse;
        // The codes go through the same conversion as the stored ones; otherwise a code containing
        // a quote would match nothing and its movements would not be excluded.
        for (const QString& c : TUltimaVendita::ElencoCausali(EditCausaliEscluse->text())) escluse << ApiceAcuto(c);

        // Both stay 0 when the box is off or the article has no progress row for this warehouse
        // and opening, so they can be added below without a test.
        double q0 = 0, v0 = 0;
        if (giacenze) {
            QString sql = QStringLiteral("SELECT GIACENZAINIZIALE,PREZZOMEDIOINIZIALE FROM PROGMAG WHERE (MAGAZZINO=:MAGAZZINO) "
                                         "AND(IDAPERTURA=:APERTURA) AND(CODICE=:CODICE)");
            ParametriSql p = {{QStringLiteral("MAGAZZINO"), modulo_->MagazzinoCorrente.trimmed()},
                              {QStringLiteral("APERTURA"), apertura},
                              {QStringLiteral("CODICE"), codice_}};
            if (estensione_.isEmpty()) {
                sql += QStringLiteral(" AND(ESTENSIONE IS NULL)");
            } else {
                sql += QStringLiteral(" AND(ESTENSIONE=:ESTENSIONE)");
                p.push_back({QStringLiteral("ESTENSIONE"), estensione_});
            }
            ImpostaIstruzione(QueryAux1, sql, p);
            QueryAux1.open();
            if (!QueryAux1.eof()) {
                q0 = QueryAux1.fieldByName(QStringLiteral("GIACENZAINIZIALE")).asFloat();
                // The opening stock is valued at its opening average price: 10 pieces at 3.00 give
                // 30.
                v0 = QueryAux1.fieldByName(QStringLiteral("PREZZOMEDIOINIZIALE")).asFloat() * q0;
            }
            QueryAux1.close();
        }
        // The zeros are required, as Somma only adds to what it is given.
        double qc = 0, vc = 0, qs = 0, vs = 0;
        Somma(1, codice_, estensione_, inizio, fine, escluse, qc, vc);
        // The opening stock joins the loads and not the unloads, so it moves the average cost
        // alone. With 10 pieces worth 30 in stock and loads of 10 worth 50, the cost becomes 80/20
        // = 4 instead of 5.
        qc += q0;
        vc += v0;
        Somma(-1, codice_, estensione_, inizio, fine, escluse, qs, vs);
        // Assigned last, after every read has succeeded, so an exception on the way cannot leave
        // Ultimi half updated.
        Ultimi = Medie(qc, vc, qs, vs);
    } catch (const std::exception& e) {
        QueryAux1.close();
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il calcolo del guadagno"), testo(e)),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Rounding is applied to the displayed text only; Ultimi keeps the unrounded figures, and the
    // gain is computed from unrounded averages.
    auto scrivi = [](QLineEdit* e, double v) { e->setText(plat::floatToStr(Arrotonda(2, v))); };
    scrivi(EditQTotaleCar, Ultimi.QC);
    scrivi(EditPTotaleCar, Ultimi.VC);
    scrivi(EditPMedioCar, Ultimi.PMC);
    scrivi(EditQTotaleScar, Ultimi.QS);
    scrivi(EditPTotaleScar, Ultimi.VS);
    scrivi(EditPMedioScar, Ultimi.PMS);
    scrivi(EditGuadagnoFinale, Ultimi.G);
    return true;
}

// Puts into words the formula that Somma, Medie and the opening stock step carry out, so a change
// to any of them has to be repeated in this text. The paragraphs are joined with a blank line
// between them.
QString TGuadagnoForm::TestoNote()
{
    return QStringList{
        QStringLiteral("NOTE SULLA FORMULA DEL CALCOLO DEL GUADAGNO"),
        QStringLiteral("- Quantità totale caricata: somma delle quantità movimentate con causali di carico + la giacenza inziale"),
        QStringLiteral("- Prezzo totale carichi: somma delle quantità movimentate con causali di carico moltiplicate per il "
                       "prezzo di movimentazione + giacenza iniziale moltiplicata per il prezzo medio iniziale"),
        QStringLiteral("- Prezzo medio carichi: Prezzo totale carichi diviso Quantità totale caricata"),
        QStringLiteral("- Quantità totale scaricata: somma delle quantità movimentate con causali di scarico"),
        QStringLiteral("- Prezzo totale scarichi: somma delle quantità movimentate con causali di scarico moltiplicate per il "
                       "prezzo di movimentazione"),
        QStringLiteral("- Prezzo medio scarichi: Prezzo totale scarichi diviso Quantità totale scaricata"),
        QStringLiteral("- Guadagno: ((Prezzo medio scarichi - Prezzo medio carichi)*100)/Prezzo medio scarichi")}
        .join(QStringLiteral("\n\n"));
}

void TGuadagnoForm::ButtonImportUbicazioniHelpClick()
{
    plat::messageDlg(TestoNote(), plat::MsgType::Information, plat::mbOK);
}

// Stores the excluded causals as they stand in the field, whether or not a calculation was run. A
// failed save is reported but does not keep the dialog open, because the base class handler is
// called after the try block.
void TGuadagnoForm::onClose(plat::CloseAction& action)
{
    try {
        ctx()->SettaValoreTabX(kChiaveCausali, EditCausaliEscluse->text(), false);
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il salvataggio delle causali escluse"), testo(e)),
                         plat::MsgType::Error, plat::mbOK);
    }
    plat::Dialog::onClose(action);
}

// Entry point for the dialog; a blank article ID is turned away before any window or transaction
// is created.
void ApriGuadagno(QWidget* owner, TDataModuleWarf* modulo, const QString& idArticolo)
{
    if (idArticolo.trimmed().isEmpty()) {
        avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    try {
        // The dialog lives on the stack, so its destructor closes the query and ends the
        // transaction before this function returns. The surrounding try also covers exceptions
        // thrown by the constructor.
        TGuadagnoForm f(owner, modulo, idArticolo);
        f.showModal();
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), testo(e)), plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace warf
