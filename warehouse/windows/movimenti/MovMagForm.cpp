#include "warehouse/windows/movimenti/MovMagForm.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/movimenti/InsMovForm.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

QString oggi() { return plat::dateToStr(QDate::currentDate()); }

// A field of the current row as the frames show it: dates "dd/MM/yyyy",
// numbers with the decimal comma, empty for NULL.
QString testoCampo(plat::Dataset& ds, const QString& colonna)
{
    const auto f = ds.fieldByName(colonna);
    if (f.isNull()) return QString();
    const QVariant v = f.value();
    if (v.metaType().id() == QMetaType::QDate) return plat::dateToStr(v.toDate());
    if (v.metaType().id() == QMetaType::Double) return plat::floatToStr(v.toDouble());
    return f.asString();
}

QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

QPushButton* etichetta(const QString& testo, QWidget* editor, QWidget* parent)
{
    return EtichettaPulsante(testo, editor, parent);
}

// A "." typed in a number field becomes the decimal comma.
void virgolaDecimale(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = e->cursorPosition();
        QString n = t;
        n.replace(QLatin1Char('.'), QLatin1Char(','));
        e->setText(n);
        e->setCursorPosition(pos);
    });
}
} // namespace

// ------------------------------------------------------------------ list frame

TFrameMovMagEdit1::TFrameMovMagEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("FrameMovMagEdit1_1"));
    ButtonNuovo->setText(QStringLiteral("Nuova &Operaz."));
    ButtonNuovoMovim = new QPushButton(QStringLiteral("Nuovo &Movim."), this);
    ButtonEditaArticolo = new QPushButton(QStringLiteral("Edita Articolo &Y"), this);
    auto* colonna = static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(1)->layout());
    colonna->insertWidget(1, ButtonNuovoMovim);
    colonna->insertWidget(4, ButtonEditaArticolo);

    ComboCausale = new QComboBox(this);
    ComboCausale->setObjectName(QStringLiteral("ComboCausale"));
    auto* g = LayoutCampi;
    g->addWidget(new QLabel(QStringLiteral("Causale"), AreaCampi), 0, 0);
    g->addWidget(ComboCausale, 0, 1, 1, 3);
    const std::vector<std::pair<QString, QString>> campi = {
        {QStringLiteral("Data"), QStringLiteral("DATA")},
        {QStringLiteral("Nome Operazione"), QStringLiteral("NOMEOPERAZIONE")},
        {QString(), QStringLiteral("PERSONA")},
        {QStringLiteral("Articolo"), QStringLiteral("CODICEARTICOLO")},
        {QStringLiteral("Est."), QStringLiteral("ESTENSIONECODICEART")},
        {QStringLiteral("Quantità"), QStringLiteral("QUANTITA")},
        {QStringLiteral("Prezzo"), QStringLiteral("PREZZO")},
        {QStringLiteral("Cod. Val."), QStringLiteral("CODICEVALUTA")},
        {QStringLiteral("Cambio"), QStringLiteral("CAMBIOADOTTATO")},
        {QStringLiteral("% Oneri"), QStringLiteral("PERCONERI")},
        {QStringLiteral("Prezzo Acquisto"), QStringLiteral("PREZZOACQUISTO")},
        {QStringLiteral("Agente"), QStringLiteral("AGENTE")},
        {QStringLiteral("Sconto"), QStringLiteral("SCONTOAPPLICATO")},
        {QStringLiteral("Num. Seriale"), QStringLiteral("NUMEROSERIALE")},
        {QStringLiteral("Sub Mag."), QStringLiteral("SUBMAG")},
        {QStringLiteral("Rif. Linea Doc."), QStringLiteral("RIFLINEADOC")},
        {QStringLiteral("Rif. Data Doc."), QStringLiteral("RIFDATADOC")},
        {QStringLiteral("Rif. Num. Doc."), QStringLiteral("RIFNUMDOC")},
        {QStringLiteral("Data Registr."), QStringLiteral("DATAREGISTRAZIONE")},
    };
    int i = 0;
    for (const auto& [testo, col] : campi) {
        auto* e = new QLineEdit(AreaCampi);
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("Edit") + col);
        Campi[col] = e;
        const int r = 1 + i / 2, c = (i % 2) * 2;
        if (col == QLatin1String("PERSONA")) {
            ButtonPersona = new QPushButton(QStringLiteral("Codice Persona"), AreaCampi);
            ButtonPersona->setFlat(true);
            g->addWidget(ButtonPersona, r, c);
        } else {
            g->addWidget(new QLabel(testo, AreaCampi), r, c);
        }
        g->addWidget(e, r, c + 1);
        ++i;
    }
    const int r = 2 + i / 2;
    EditNomePersona = new QLineEdit(AreaCampi);
    EditNomePersona->setReadOnly(true);
    EditDescrizioneArticolo = new QLineEdit(AreaCampi);
    EditDescrizioneArticolo->setReadOnly(true);
    EditDescrizioneArticolo->setObjectName(QStringLiteral("EditDescrizioneArticolo"));
    g->addWidget(new QLabel(QStringLiteral("Nome"), AreaCampi), r, 0);
    g->addWidget(EditNomePersona, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), AreaCampi), r, 2);
    g->addWidget(EditDescrizioneArticolo, r, 3);
    CheckMovInValuta = new QCheckBox(QStringLiteral("Mostra movimenti in valuta"), AreaCampi);
    CheckDifettoso = new QCheckBox(QStringLiteral("Difettoso"), AreaCampi);
    CheckMovInValuta->setEnabled(false);
    CheckDifettoso->setEnabled(false);
    g->addWidget(CheckMovInValuta, r + 1, 1);
    g->addWidget(CheckDifettoso, r + 1, 3);
    TimerDecodifica.setSingleShot(true);
    TimerDecodifica.setInterval(400);
    connect(&TimerDecodifica, &QTimer::timeout, this, [this] { DecodificaOra(); });
}

void TFrameMovMagEdit1::Inizializza(TMovMagForm* finestra)
{
    f_ = finestra;
    ComboCausale->addItem(QString());
    CodiciFiltro << QString();
    for (const auto& [codice, c] : f_->Causali) {
        ComboCausale->addItem(codice + QStringLiteral(" - ") + c.Descrizione);
        CodiciFiltro << codice;
    }
    QString ultima;
    try {
        ultima = f_->Contesto()->CaricaParametro(QStringLiteral("UltimaCausalePerMovimenti"));
    } catch (const std::exception&) {
    }
    const int i = int(CodiciFiltro.indexOf(ultima));
    ComboCausale->setCurrentIndex(i < 0 ? 0 : i);
    connect(ComboCausale, qOverload<int>(&QComboBox::activated), this, [this] { f_->RiapriLista(QVariant(), 0); });
    connect(&f_->QueryLista, &plat::Dataset::afterScroll, this, [this] { Mostra(); });
    connect(&f_->QueryLista, &plat::Dataset::dataReset, this, [this] { Mostra(); });
}

void TFrameMovMagEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    ButtonNuovoMovim->setEnabled(on && !disabilitata_);
    ButtonEditaArticolo->setEnabled(on);
    ComboCausale->setEnabled(on);
    if (disabilitata_)
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina}) b->setEnabled(false);
}

void TFrameMovMagEdit1::DisabilitaEditazione()
{
    disabilitata_ = true;
    for (QPushButton* b : {ButtonNuovo, ButtonNuovoMovim, ButtonEdit, ButtonElimina}) b->setEnabled(false);
}

void TFrameMovMagEdit1::Mostra()
{
    EditNomePersona->clear();
    EditDescrizioneArticolo->clear();
    plat::Dataset& ds = f_->QueryLista;
    const bool vuota = f_->ListaVuota();
    QString persona;
    try {
        persona = vuota ? QString() : f_->PersonaCausale(ds.fieldByName(QStringLiteral("CAUSALE")).asString());
        for (auto& [col, e] : Campi) {
            if (vuota) {
                e->clear();
            } else if (col == QLatin1String("PERSONA")) {
                e->setText(persona == QLatin1String("F") ? testoCampo(ds, QStringLiteral("CODICEFORNITORE"))
                           : persona == QLatin1String("C") ? testoCampo(ds, QStringLiteral("CODICECLIENTE"))
                                                           : QString());
            } else {
                e->setText(testoCampo(ds, col));
            }
        }
        CheckMovInValuta->setChecked(!vuota && ds.fieldByName(QStringLiteral("MOVINVALUTA")).asString() == QLatin1String("1"));
        CheckDifettoso->setChecked(!vuota && ds.fieldByName(QStringLiteral("DIFETTOSO")).asString() == QLatin1String("1"));
    } catch (const std::exception&) {
    }
    if (persona == QLatin1String("C")) ButtonPersona->setText(QStringLiteral("Codice Cliente"));
    else if (persona == QLatin1String("F")) ButtonPersona->setText(QStringLiteral("Codice Fornitore"));
    TimerDecodifica.start();
}

namespace {
// The name of a customer or supplier, the description of an article: empty
// when not found or when the table is missing.
QString decodifica(TTabXForm* ctx, const QString& sql, const QString& codice, const QString& estensione = QString())
{
    if (codice.isEmpty()) return QString();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(sql);
        st.setParam(QStringLiteral("CODICE"), codice);
        if (sql.contains(QLatin1String(":ESTENSIONE"))) st.setParam(QStringLiteral("ESTENSIONE"), estensione);
        st.execQuery();
        return st.eof() ? QString() : st.field(0).asString();
    } catch (const std::exception&) {
        return QString();
    }
}
const QString sqlArticolo = QStringLiteral(
    "SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE");
QString sqlPersona(const QString& tipo)
{
    return QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE")
        .arg(tipo == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"));
}
} // namespace

void TFrameMovMagEdit1::DecodificaOra()
{
    TimerDecodifica.stop();
    if (!f_ || f_->ListaVuota()) return;
    TTabXForm* ctx = f_->Contesto();
    const QString tipo = f_->PersonaCausale(f_->QueryLista.fieldByName(QStringLiteral("CAUSALE")).asString());
    if (tipo == QLatin1String("C") || tipo == QLatin1String("F"))
        EditNomePersona->setText(decodifica(ctx, sqlPersona(tipo), Campi[QStringLiteral("PERSONA")]->text()));
    EditDescrizioneArticolo->setText(decodifica(ctx, sqlArticolo, Campi[QStringLiteral("CODICEARTICOLO")]->text(),
                                                Campi[QStringLiteral("ESTENSIONECODICEART")]->text()));
}

// ------------------------------------------------------------------ edit frame

TFrameMovMagEdit2::TFrameMovMagEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameMovMagEdit2_1"));
    auto riga = [this](QLineEdit* e, int lunghezza, const QString& nome) {
        e->setObjectName(nome);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    EditCausale = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditCausale"));
    EditCausale->setReadOnly(true);
    EditData = new TEditData(AreaCampi);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditNomeOperazione = riga(new QLineEdit(AreaCampi), 60, QStringLiteral("EditNomeOperazione"));
    EditCodicePersona = riga(new QLineEdit(AreaCampi), 10, QStringLiteral("EditCodicePersona"));
    EditNomePersona = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditNomePersona"));
    EditNomePersona->setReadOnly(true);
    EditCodiceArticolo = riga(new QLineEdit(AreaCampi), 30, QStringLiteral("EditCodiceArticolo"));
    EditEstensione = riga(new QLineEdit(AreaCampi), 3, QStringLiteral("EditEstensione"));
    EditDescrizioneArticolo = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditDescrizioneArticolo"));
    EditDescrizioneArticolo->setReadOnly(true);
    EditQuantita = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditQuantita"));
    EditPrezzo = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditPrezzo"));
    EditCodiceValuta = riga(new QLineEdit(AreaCampi), 9, QStringLiteral("EditCodiceValuta"));
    EditCambio = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditCambio"));
    EditPercOneri = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditPercOneri"));
    EditPrezzoAcquisto = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditPrezzoAcquisto"));
    EditAgente = riga(new QLineEdit(AreaCampi), 10, QStringLiteral("EditAgente"));
    EditSconto = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditSconto"));
    EditSeriale = riga(new QLineEdit(AreaCampi), 20, QStringLiteral("EditSeriale"));
    EditSubMag = riga(new QLineEdit(AreaCampi), 10, QStringLiteral("EditSubMag"));
    EditRifLineaDoc = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditRifLineaDoc"));
    EditRifDataDoc = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditRifDataDoc"));
    EditRifNumDoc = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditRifNumDoc"));
    EditDataRegistrazione = riga(new QLineEdit(AreaCampi), 0, QStringLiteral("EditDataRegistrazione"));
    for (QLineEdit* e : {EditRifLineaDoc, EditRifDataDoc, EditRifNumDoc, EditDataRegistrazione}) e->setReadOnly(true);
    for (QLineEdit* e : {EditQuantita, EditPrezzo, EditCambio, EditPercOneri, EditPrezzoAcquisto, EditSconto})
        virgolaDecimale(e);
    CheckMovInValuta = new QCheckBox(QStringLiteral("Mostra movimenti in valuta"), AreaCampi);
    CheckDifettoso = new QCheckBox(QStringLiteral("Difettoso"), AreaCampi);

    auto* g = LayoutCampi;
    ButtonPersona = new QPushButton(QStringLiteral("Codice Persona"), AreaCampi);
    ButtonPersona->setFlat(true);
    ButtonPersona->setObjectName(QStringLiteral("ButtonPersona"));
    auto* bData = etichetta(QStringLiteral("Data"), EditData, AreaCampi);
    connect(bData, &QPushButton::clicked, this, [this] {
        if (EditData->text().trimmed().isEmpty()) EditData->setText(oggi());
    });
    auto* bArticolo = new QPushButton(QStringLiteral("Articolo"), AreaCampi);
    bArticolo->setFlat(true);
    const std::vector<std::pair<QWidget*, QWidget*>> righe = {
        {new QLabel(QStringLiteral("Causale"), AreaCampi), EditCausale},
        {bData, EditData},
        {etichetta(QStringLiteral("Nome Operazione"), EditNomeOperazione, AreaCampi), EditNomeOperazione},
        {ButtonPersona, EditCodicePersona},
        {new QLabel(QStringLiteral("Nome"), AreaCampi), EditNomePersona},
        {bArticolo, EditCodiceArticolo},
        {etichetta(QStringLiteral("Est."), EditEstensione, AreaCampi), EditEstensione},
        {new QLabel(QStringLiteral("Descrizione"), AreaCampi), EditDescrizioneArticolo},
        {etichetta(QStringLiteral("Quantità"), EditQuantita, AreaCampi), EditQuantita},
        {etichetta(QStringLiteral("Prezzo"), EditPrezzo, AreaCampi), EditPrezzo},
        {etichetta(QStringLiteral("Cod. Val."), EditCodiceValuta, AreaCampi), EditCodiceValuta},
        {etichetta(QStringLiteral("Cambio"), EditCambio, AreaCampi), EditCambio},
        {etichetta(QStringLiteral("% Oneri"), EditPercOneri, AreaCampi), EditPercOneri},
        {etichetta(QStringLiteral("Prezzo Acquisto"), EditPrezzoAcquisto, AreaCampi), EditPrezzoAcquisto},
        {etichetta(QStringLiteral("Agente"), EditAgente, AreaCampi), EditAgente},
        {etichetta(QStringLiteral("Sconto"), EditSconto, AreaCampi), EditSconto},
        {etichetta(QStringLiteral("Num. Seriale"), EditSeriale, AreaCampi), EditSeriale},
        {etichetta(QStringLiteral("Sub Mag."), EditSubMag, AreaCampi), EditSubMag},
        {new QLabel(QStringLiteral("Rif. Linea Doc."), AreaCampi), EditRifLineaDoc},
        {new QLabel(QStringLiteral("Rif. Data Doc."), AreaCampi), EditRifDataDoc},
        {new QLabel(QStringLiteral("Rif. Num. Doc."), AreaCampi), EditRifNumDoc},
        {new QLabel(QStringLiteral("Data Registr."), AreaCampi), EditDataRegistrazione},
    };
    int i = 0;
    for (const auto& [l, e] : righe) {
        g->addWidget(l, i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    g->addWidget(CheckMovInValuta, i / 2 + 1, 1);
    g->addWidget(CheckDifettoso, i / 2 + 1, 3);

    TimerDecodifica.setSingleShot(true);
    TimerDecodifica.setInterval(400);
    connect(&TimerDecodifica, &QTimer::timeout, this, [this] { DecodificaOra(); });
    for (QLineEdit* e : {EditCodicePersona, EditCodiceArticolo, EditEstensione})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            (e == EditCodicePersona ? EditNomePersona : EditDescrizioneArticolo)->clear();
            TimerDecodifica.start();
        });
    connect(ButtonPersona, &QPushButton::clicked, this, [this] {
        const bool cliente = TipoPersona == QLatin1String("C"), fornitore = TipoPersona == QLatin1String("F");
        if (cliente || fornitore) {
            TRichiestaApertura r;
            if (cerca(cliente ? Finestre::RicercaCliente : Finestre::RicercaFornitore, r))
                EditCodicePersona->setText(r.Valori[QStringLiteral("CODICE")].toString());
        }
        EditCodicePersona->setFocus();
    });
    connect(bArticolo, &QPushButton::clicked, this, [this] {
        TRichiestaApertura r;
        if (cerca(Finestre::RicercaArticolo, r)) {
            EditCodiceArticolo->setText(r.Valori[QStringLiteral("CODICE")].toString());
            EditEstensione->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
        }
        EditCodiceArticolo->setFocus();
    });
}

void TFrameMovMagEdit2::Inizializza(TMovMagForm* finestra) { f_ = finestra; }

bool TFrameMovMagEdit2::cerca(const QString& finestra, TRichiestaApertura& r)
{
    r.SlotContesto = f_->DataModule()->SlotContesto;
    r.SlotModulo = f_->SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    try {
        return ApriFinestra(finestra, r) && r.Scelto;
    } catch (const std::exception&) {
        return false;
    }
}

void TFrameMovMagEdit2::personaDaCausale()
{
    TipoPersona = f_->PersonaCausale(Causale);
    EditCausale->setText(Causale + QStringLiteral(" - ") + f_->DescrizioneCausale(Causale));
    if (TipoPersona == QLatin1String("C")) ButtonPersona->setText(QStringLiteral("Codice &Cliente"));
    else if (TipoPersona == QLatin1String("F")) ButtonPersona->setText(QStringLiteral("Codice &Fornitore"));
    else ButtonPersona->setText(QStringLiteral("Codice Persona"));
}

void TFrameMovMagEdit2::caricaDaRiga(plat::Dataset& ds)
{
    Causale = ds.fieldByName(QStringLiteral("CAUSALE")).asString();
    personaDaCausale();
    EditData->setText(testoCampo(ds, QStringLiteral("DATA")));
    EditNomeOperazione->setText(testoCampo(ds, QStringLiteral("NOMEOPERAZIONE")));
    EditCodicePersona->setText(TipoPersona == QLatin1String("F") ? testoCampo(ds, QStringLiteral("CODICEFORNITORE"))
                                                                : testoCampo(ds, QStringLiteral("CODICECLIENTE")));
    const std::vector<std::pair<QLineEdit*, QString>> campi = {
        {EditCodiceArticolo, QStringLiteral("CODICEARTICOLO")}, {EditEstensione, QStringLiteral("ESTENSIONECODICEART")},
        {EditQuantita, QStringLiteral("QUANTITA")},             {EditPrezzo, QStringLiteral("PREZZO")},
        {EditCodiceValuta, QStringLiteral("CODICEVALUTA")},     {EditCambio, QStringLiteral("CAMBIOADOTTATO")},
        {EditPercOneri, QStringLiteral("PERCONERI")},           {EditPrezzoAcquisto, QStringLiteral("PREZZOACQUISTO")},
        {EditAgente, QStringLiteral("AGENTE")},                 {EditSconto, QStringLiteral("SCONTOAPPLICATO")},
        {EditSeriale, QStringLiteral("NUMEROSERIALE")},         {EditSubMag, QStringLiteral("SUBMAG")},
        {EditRifLineaDoc, QStringLiteral("RIFLINEADOC")},       {EditRifDataDoc, QStringLiteral("RIFDATADOC")},
        {EditRifNumDoc, QStringLiteral("RIFNUMDOC")},           {EditDataRegistrazione, QStringLiteral("DATAREGISTRAZIONE")},
    };
    for (const auto& [e, c] : campi) e->setText(testoCampo(ds, c));
    CheckMovInValuta->setChecked(ds.fieldByName(QStringLiteral("MOVINVALUTA")).asString() == QLatin1String("1"));
    CheckDifettoso->setChecked(ds.fieldByName(QStringLiteral("DIFETTOSO")).asString() == QLatin1String("1"));
    ArticoloIniziale = EditCodiceArticolo->text();
    EstensioneIniziale = EditEstensione->text().trimmed();
}

namespace {
// Reads the movement by ID on the main transaction into the auxiliary query.
bool leggiMovimento(TMovMagForm* f, const QString& id)
{
    try {
        f->QueryAux1.close();
        ImpostaIstruzione(f->QueryAux1, QStringLiteral("SELECT * FROM MOVMAG WHERE ID = :ID"),
                          {{QStringLiteral("ID"), f->ValoreChiave(id)}});
        f->QueryAux1.open();
        return !f->QueryAux1.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

void TFrameMovMagEdit2::SettaPerInserimento(const QString& id)
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    CheckMovInValuta->setChecked(false);
    CheckDifettoso->setChecked(false);
    if (leggiMovimento(f_, id)) caricaDaRiga(f_->QueryAux1);
    f_->QueryAux1.close();
    ArticoloIniziale.clear();
    EstensioneIniziale.clear();
    EditCodiceArticolo->setFocus();
}

void TFrameMovMagEdit2::SettaPerEditazione()
{
    if (leggiMovimento(f_, f_->Codice)) caricaDaRiga(f_->QueryAux1);
    f_->QueryAux1.close();
    EditData->setFocus();
}

void TFrameMovMagEdit2::DecodificaOra()
{
    TimerDecodifica.stop();
    if (!f_) return;
    TTabXForm* ctx = f_->Contesto();
    EditNomePersona->setText(decodifica(ctx, sqlPersona(TipoPersona), EditCodicePersona->text()));
    EditDescrizioneArticolo->setText(decodifica(ctx, sqlArticolo, EditCodiceArticolo->text(), EditEstensione->text().trimmed()));
}

bool TFrameMovMagEdit2::Memorizza(const QString& id, int modo)
{
    const auto vuoto = [](QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    const QString etichettaPersona = TipoPersona == QLatin1String("C")   ? QStringLiteral("Codice Cliente")
                                     : TipoPersona == QLatin1String("F") ? QStringLiteral("Codice Fornitore")
                                                                         : QStringLiteral("Codice Persona");
    const std::vector<std::pair<QLineEdit*, QString>> obbligatori = {
        {EditData, QStringLiteral("Data")},
        {EditNomeOperazione, QStringLiteral("Nome Operazione")},
        {EditCodicePersona, etichettaPersona},
    };
    for (const auto& [e, nome] : obbligatori)
        if (vuoto(e)) {
            avviso(QStringLiteral("Specificare un valore per \"%1\"").arg(nome));
            return false;
        }
    QDate data;
    if (!plat::strToDate(EditData->text().trimmed(), data)) {
        avviso(QStringLiteral("Specificare una data valida per \"Data\""));
        return false;
    }
    std::vector<std::pair<QString, QVariant>> valori = {
        {QStringLiteral("DATA"), data},
        {QStringLiteral("NOMEOPERAZIONE"), TestoONull(EditNomeOperazione->text())},
    };
    if (TipoPersona == QLatin1String("C")) valori.emplace_back(QStringLiteral("CODICECLIENTE"), testoONull(EditCodicePersona->text()));
    if (TipoPersona == QLatin1String("F")) valori.emplace_back(QStringLiteral("CODICEFORNITORE"), testoONull(EditCodicePersona->text()));
    valori.emplace_back(QStringLiteral("CODICEARTICOLO"), testoONull(EditCodiceArticolo->text()));
    valori.emplace_back(QStringLiteral("ESTENSIONECODICEART"), testoONull(EditEstensione->text().trimmed()));
    // The numbers, in the order their warnings are given; the currency code
    // right after the price.
    const std::vector<std::tuple<QLineEdit*, QString, QString, bool>> numeri = {
        {EditQuantita, QStringLiteral("QUANTITA"), QStringLiteral("Quantità"), false},
        {EditPrezzo, QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), false},
        {EditCodiceValuta, QStringLiteral("CODICEVALUTA"), QStringLiteral("Cod. Val."), true},
        {EditCambio, QStringLiteral("CAMBIOADOTTATO"), QStringLiteral("Cambio"), false},
        {EditPercOneri, QStringLiteral("PERCONERI"), QStringLiteral("% Oneri"), false},
        {EditPrezzoAcquisto, QStringLiteral("PREZZOACQUISTO"), QStringLiteral("Prezzo Acquisto"), false},
        {EditSconto, QStringLiteral("SCONTOAPPLICATO"), QStringLiteral("Sconto"), false},
    };
    for (const auto& [e, col, nome, intero] : numeri) {
        const QString t = e->text().trimmed();
        if (t.isEmpty()) {
            valori.emplace_back(col, QVariant());
            continue;
        }
        bool ok = false;
        QVariant v;
        if (intero) {
            const qint64 n = t.toLongLong(&ok);
            ok = ok && n >= INT32_MIN && n <= INT32_MAX;
            v = n;
        } else {
            double d = 0;
            // Beyond the 15 digits of the stored columns a value is refused
            // here, not by the engine.
            ok = plat::strToFloat(t, d) && std::abs(d) < 1e11;
            v = d;
        }
        if (!ok) {
            avviso(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(nome));
            return false;
        }
        valori.emplace_back(col, v);
    }
    valori.emplace_back(QStringLiteral("AGENTE"), testoONull(EditAgente->text()));
    valori.emplace_back(QStringLiteral("NUMEROSERIALE"), TestoONull(EditSeriale->text()));
    valori.emplace_back(QStringLiteral("SUBMAG"), TestoONull(EditSubMag->text()));
    valori.emplace_back(QStringLiteral("MOVINVALUTA"), CheckMovInValuta->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    valori.emplace_back(QStringLiteral("DIFETTOSO"), CheckDifettoso->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList assegnazioni;
    for (const auto& v : valori) assegnazioni << v.first + QStringLiteral(" = :") + v.first;
    const QString sql = QStringLiteral("UPDATE MOVMAG SET ") + assegnazioni.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ID = :CODICE");
    TTabXForm* ctx = f_->Contesto();
    if (!MemorizzaRiga(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("MOVMAG"), sql, valori, f_->ValoreChiave(id),
                       modo, Colonne, TransazioneBlocco, QStringLiteral("ID")))
        return false;
    const QString articolo = EditCodiceArticolo->text(), estensione = EditEstensione->text().trimmed();
    f_->Ricalcola(articolo, estensione);
    // The article the movement had before: its stock no longer holds this
    // movement.
    if (!ArticoloIniziale.isEmpty() && (ArticoloIniziale != articolo || EstensioneIniziale != estensione))
        f_->Ricalcola(ArticoloIniziale, EstensioneIniziale);
    return true;
}

// ------------------------------------------------------------------ window

TMovMagForm::TMovMagForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraRegistro(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TMovMagForm"));
    Tabella = QStringLiteral("MOVMAG");
    CampoChiave = QStringLiteral("ID");
    ChiaveNumerica = true;
    RitornaDopoPrimoFallito = true;
    TestoInUso = QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente");
    CodiceSituazione = DM()->SitMovMagForm;
    SituazioneGriglia = DM()->SitGridMovMag;
    CodiceProgetto = DM()->CodiceProgetto;
    TTabXForm* ctx = Contesto();

    QString messaggio;
    if (!DM()->VerificaMagazzinoCorrente(messaggio) && !messaggio.isEmpty()) avviso(messaggio);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    QString descrizione;
    try {
        DM()->DescrizioneMagazzinoCorrente(descrizione);
    } catch (const std::exception&) {
    }
    ImpostaTitolo(QStringLiteral("Movimenti di magazzino"));
    setCaption(caption() + QStringLiteral(" - Magazzino: %1 (%2)").arg(DM()->MagazzinoCorrente, descrizione));
    caricaCausali();

    FrameMovMagEdit1_1 = new TFrameMovMagEdit1(this);
    FrameMovMagEdit2_1 = new TFrameMovMagEdit2(this);
    Frame1 = FrameMovMagEdit1_1;
    Frame2 = FrameMovMagEdit2_1;
    FrameMovMagEdit1_1->Inizializza(this);
    FrameMovMagEdit2_1->Inizializza(this);
    const std::vector<std::pair<QString, QString>> etichette = {
        {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Nome Operazione")},
        {QStringLiteral("CODICECLIENTE"), QStringLiteral("Codice Cliente")},
        {QStringLiteral("CODICEFORNITORE"), QStringLiteral("Codice Fornitore")},
        {QStringLiteral("CODICEARTICOLO"), QStringLiteral("Articolo")},
        {QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("Est.")},
        {QStringLiteral("AGENTE"), QStringLiteral("Agente")},
        {QStringLiteral("NUMEROSERIALE"), QStringLiteral("Num. Seriale")},
        {QStringLiteral("SUBMAG"), QStringLiteral("Sub Mag.")},
    };
    for (const auto& [c, e] : etichette) Colonne.SettaEtichetta(c, e);
    connect(FrameMovMagEdit1_1->ButtonNuovoMovim, &QPushButton::clicked, this, [this] { NuovoMovimentoClick(); });
    connect(FrameMovMagEdit1_1->ButtonEditaArticolo, &QPushButton::clicked, this, [this] { EditaArticoloClick(); });
    Griglia->OnColoreCella = [this](const QModelIndex& i) { return ColoreCella(i); };
    InizializzaRegistro();
    // The pattern connects "&Nuovo" to its own insertion: here it starts a
    // new operation.
    disconnect(FrameMovMagEdit1_1->ButtonNuovo, nullptr, this, nullptr);
    connect(FrameMovMagEdit1_1->ButtonNuovo, &QPushButton::clicked, this, [this] { NuovaOperazioneClick(); });
    resize(1000, 700);
}

TMovMagForm::~TMovMagForm() { Griglia->OnColoreCella = nullptr; }

TDataModuleWarf* TMovMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TMovMagForm::caricaCausali()
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, PERSONA, MOVIMENTAQPRESENTE FROM CAUMAG1 ORDER BY CODICE"));
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString codice = st.fieldByName(QStringLiteral("CODICE")).asString();
            Causali[codice] = {st.fieldByName(QStringLiteral("DESCRIZIONE")).asString(),
                               st.fieldByName(QStringLiteral("PERSONA")).asString().trimmed()};
            const QString mov = st.fieldByName(QStringLiteral("MOVIMENTAQPRESENTE")).asString().trimmed();
            if (mov == QLatin1String("1")) CausaliCarico << codice;
            else if (mov == QLatin1String("-1")) CausaliScarico << codice;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

QString TMovMagForm::PersonaCausale(const QString& codice) const
{
    const auto it = Causali.find(codice);
    return it == Causali.end() ? QString() : it->second.Persona;
}

QString TMovMagForm::DescrizioneCausale(const QString& codice) const
{
    const auto it = Causali.find(codice);
    return it == Causali.end() ? QString() : it->second.Descrizione;
}

void TMovMagForm::PreparaIstruzioneLista()
{
    QString sql = QStringLiteral("SELECT * FROM MOVMAG WHERE CAUSALE IS NOT NULL AND MAGAZZINO = :MAGAZZINO");
    ParametriSql parametri{{QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toLongLong()}};
    const QString causale = FrameMovMagEdit1_1->CausaleFiltro();
    if (!causale.isEmpty()) {
        sql += QStringLiteral(" AND CAUSALE = :CAUSALE");
        parametri.emplace_back(QStringLiteral("CAUSALE"), causale);
    }
    ImpostaIstruzione(QueryLista, sql, parametri);
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

QColor TMovMagForm::ColoreCella(const QModelIndex& i) const
{
    const int c = Griglia->ColonnaDiCampo(QStringLiteral("CAUSALE"));
    if (c < 0) return QColor();
    const QString causale = i.sibling(i.row(), c).data(Qt::EditRole).toString();
    if (CausaliCarico.contains(causale)) return QColor(128, 255, 255);
    if (CausaliScarico.contains(causale)) return QColor(255, 168, 168);
    return QColor();
}

void TMovMagForm::NuovaOperazioneClick()
{
    copiaIntestazione_ = false;
    NuovoClick();
}

void TMovMagForm::NuovoMovimentoClick()
{
    copiaIntestazione_ = true;
    NuovoClick();
    copiaIntestazione_ = false;
}

void TMovMagForm::EditaArticoloClick()
{
    if (Modo != 0) return;
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record presente"));
        return;
    }
    const QVariant id = ChiaveCorrente();
    TRichiestaApertura r;
    try {
        r.Codice = QueryLista.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
        r.Estensione = QueryLista.fieldByName(QStringLiteral("ESTENSIONECODICEART")).asString().trimmed();
    } catch (const std::exception&) {
    }
    if (r.Codice.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo specificato"));
        return;
    }
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    try {
        ApriFinestra(Finestre::RicercaArticolo, r);
    } catch (const std::exception&) {
    }
    RiapriLista(id);
}

void TMovMagForm::DisabilitaEditazione()
{
    TFinestraRegistro::DisabilitaEditazione();
    FrameMovMagEdit1_1->DisabilitaEditazione();
}

bool TMovMagForm::ChiediNuovoCodice(QString& codice)
{
    TInsMovForm dlg(this, SlotDataModule);
    dlg.SelezionaCausale(FrameMovMagEdit1_1->CausaleFiltro());
    if (copiaIntestazione_ && !ListaVuota()) {
        try {
            dlg.EditData->setText(testoCampo(QueryLista, QStringLiteral("DATA")));
            dlg.EditNomeOperazione->setText(testoCampo(QueryLista, QStringLiteral("NOMEOPERAZIONE")));
            const QString p = PersonaCausale(QueryLista.fieldByName(QStringLiteral("CAUSALE")).asString());
            dlg.EditCodicePersona->setText(p == QLatin1String("F") ? testoCampo(QueryLista, QStringLiteral("CODICEFORNITORE"))
                                                                  : testoCampo(QueryLista, QStringLiteral("CODICECLIENTE")));
            dlg.EditRifLineaDoc->setText(testoCampo(QueryLista, QStringLiteral("RIFLINEADOC")));
            dlg.EditRifDataDoc->setText(testoCampo(QueryLista, QStringLiteral("RIFDATADOC")));
            dlg.EditRifNumDoc->setText(testoCampo(QueryLista, QStringLiteral("RIFNUMDOC")));
        } catch (const std::exception&) {
        }
    }
    if (dlg.showModal() != plat::mrOk) return false;

    const QString causale = dlg.CodiceCausale();
    const QString tipo = dlg.TipoPersona;
    QDate data, dataDoc;
    if (!plat::strToDate(dlg.EditData->text().trimmed(), data)) {
        avviso(QStringLiteral("Specificare una data valida per \"Data\""));
        return false;
    }
    const QString testoDataDoc = dlg.EditRifDataDoc->text().trimmed();
    if (!testoDataDoc.isEmpty() && !plat::strToDate(testoDataDoc, dataDoc)) {
        avviso(QStringLiteral("Specificare una data valida per \"Rif. Data Doc.\""));
        return false;
    }
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    const QString persona = dlg.EditCodicePersona->text();
    QString id;
    try {
        id = ctx->ValoreGeneratore(QStringLiteral("IDMOVMAGCOUNTER"));
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), QString::fromUtf8(e.what())));
        return false;
    }
    const ParametriSql parametri = {
        {QStringLiteral("ID"), id.toLongLong()},
        {QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toLongLong()},
        {QStringLiteral("CAUSALE"), causale},
        {QStringLiteral("DATA"), data},
        {QStringLiteral("NOMEOPERAZIONE"), TestoONull(dlg.EditNomeOperazione->text())},
        {QStringLiteral("CODICECLIENTE"), tipo == QLatin1String("C") ? testoONull(persona) : QVariant()},
        {QStringLiteral("CODICEFORNITORE"), tipo == QLatin1String("F") ? testoONull(persona) : QVariant()},
        {QStringLiteral("RIFDATADOC"), dataDoc.isValid() ? QVariant(dataDoc) : QVariant()},
        {QStringLiteral("RIFNUMDOC"), TestoONull(dlg.EditRifNumDoc->text())},
        {QStringLiteral("RIFLINEADOC"), testoONull(dlg.EditRifLineaDoc->text())},
    };
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, "
                                         "CODICEFORNITORE, RIFDATADOC, RIFNUMDOC, RIFLINEADOC) VALUES (:ID, :MAGAZZINO, "
                                         ":CAUSALE, :DATA, :NOMEOPERAZIONE, :CODICECLIENTE, :CODICEFORNITORE, :RIFDATADOC, "
                                         ":RIFNUMDOC, :RIFLINEADOC)"),
                          parametri);
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), QString::fromUtf8(e.what())));
        return false;
    }
    SegnapostoInserito = true;
    codice = id;
    return true;
}

void TMovMagForm::EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave)
{
    // The article of the row, read in the delete's own transaction: its
    // stock is recalculated once the row is gone.
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICEART FROM MOVMAG WHERE ID = :ID"));
    st.setParam(QStringLiteral("ID"), chiave.value(0));
    st.execQuery();
    articoloEliminato_ = st.eof() ? QString() : st.field(0).asString();
    estensioneEliminata_ = st.eof() ? QString() : st.field(1).asString().trimmed();
}

void TMovMagForm::DopoEliminazione(const QVariantList&)
{
    if (!articoloEliminato_.isEmpty()) Ricalcola(articoloEliminato_, estensioneEliminata_);
    articoloEliminato_.clear();
}

void TMovMagForm::Ricalcola(const QString& articolo, const QString& estensione)
{
    if (articolo.isEmpty()) return;
    QString messaggio;
    bool ok = false;
    try {
        ok = DM()->RicalcoloProgMag(DM()->MagazzinoCorrente, DM()->IDAperturaCorrente, QString(), oggi(), articolo,
                                    estensione, messaggio);
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
    }
    if (!ok) errore(messaggio);
    // The browse frame shows the article's figures as now stored.
    FrameMovMagEdit1_1->Mostra();
}

void TMovMagForm::onClose(plat::CloseAction& action)
{
    try {
        Contesto()->ScriviParametroQorvine(Contesto()->Ditta, QStringLiteral("UltimaCausalePerMovimenti"),
                                          FrameMovMagEdit1_1->CausaleFiltro());
    } catch (const std::exception&) {
    }
    TFinestraRegistro::onClose(action);
}

} // namespace warf
