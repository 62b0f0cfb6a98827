#include "printing/labels/StEticDocForm.h"

#include <optional>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "printing/labels/StEtAnam2Form.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kUtente = QStringLiteral(" - Utente: ");

const char* const kRipetizioni =
    "Rilevate ripetizioni di uno stesso articolo su più righe, con variazione di Rif. Ord. Cli. / Lotto. Siccome "
    "questa stampa si appoggia ad una coda che effettua un raggruppamento per articolo, verranno considerati solo i "
    "valori di Rif. Ord. Cli. / Lotto della prima ricorrenza di ogni articolo.";

QLineEdit* campo(QWidget* padre, const char* nome)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

TStEticDocForm::TStEticDocForm(TDataModuleBase** slotModulo, DocEtic tipo, const QString& id, QWidget* owner)
    : TFinestraModulo(slotModulo, owner), tipo_(tipo)
{
    setObjectName(QStringLiteral("TStEticDocForm"));
    CodiceProgetto = 202;
    CodiceSituazione = 49;
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    QString titolo = QString::fromUtf8(Tipo().didascalia);
    if (titolo.endsWith(kUtente)) titolo.chop(kUtente.size());
    ImpostaTitolo(titolo);
    moduloMagazzino_ = DM()->ModuloMagazzino;

    auto* l = new QVBoxLayout(this);
    GroupDocumento = new QGroupBox(QString::fromUtf8(Tipo().gruppo), this);
    GroupDocumento->setObjectName(QStringLiteral("GroupDocumento"));
    auto* g = new QGridLayout(GroupDocumento);
    EditTipoDoc = campo(GroupDocumento, "EditTipoDoc");
    EditDataDoc = campo(GroupDocumento, "EditDataDoc");
    EditNumeroDoc = campo(GroupDocumento, "EditNumeroDoc");
    EditDataConsegna = campo(GroupDocumento, "EditDataConsegna");
    LabelDataConsegna = new QLabel(QStringLiteral("Data Consegna"), GroupDocumento);
    g->addWidget(new QLabel(QStringLiteral("Tipo Doc."), GroupDocumento), 0, 0);
    g->addWidget(EditTipoDoc, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Data Doc."), GroupDocumento), 0, 1);
    g->addWidget(EditDataDoc, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero Doc."), GroupDocumento), 0, 2);
    g->addWidget(EditNumeroDoc, 1, 2);
    g->addWidget(LabelDataConsegna, 0, 3);
    g->addWidget(EditDataConsegna, 1, 3);
    LabelDataConsegna->setVisible(Tipo().dataConsegna);
    EditDataConsegna->setVisible(Tipo().dataConsegna);
    l->addWidget(GroupDocumento);

    LabelRipetizioni = new QLabel(QString::fromUtf8(kRipetizioni), this);
    LabelRipetizioni->setObjectName(QStringLiteral("LabelRipetizioni"));
    LabelRipetizioni->setWordWrap(true);
    LabelRipetizioni->setStyleSheet(QStringLiteral("background-color: yellow; padding: 4px;"));
    LabelRipetizioni->hide();
    l->addWidget(LabelRipetizioni);

    GridAntep = new QTableView(this);
    GridAntep->setObjectName(QStringLiteral("GridAntep"));
    GridAntep->verticalHeader()->hide();
    GridAntep->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAntep->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    l->addWidget(GridAntep, 1);

    auto* b = new QHBoxLayout;
    ButtonSelezTutto = new QPushButton(QStringLiteral("&Selez. tutto"), this);
    ButtonDeselezTutto = new QPushButton(QStringLiteral("&Deselez. tutto"), this);
    ButtonStampa = new QPushButton(QStringLiteral("Stampa &etic."), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonSelezTutto->setObjectName(QStringLiteral("ButtonSelezTutto"));
    ButtonDeselezTutto->setObjectName(QStringLiteral("ButtonDeselezTutto"));
    ButtonStampa->setObjectName(QStringLiteral("ButtonStampa"));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b->addWidget(ButtonSelezTutto);
    b->addWidget(ButtonDeselezTutto);
    b->addStretch();
    b->addWidget(ButtonStampa);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    connect(ButtonSelezTutto, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { SelezionaTutto(true); }, this); });
    connect(ButtonDeselezTutto, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { SelezionaTutto(false); }, this); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonStampaClick(); }, this); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    TabAntep.addField(QStringLiteral("ID"), plat::FieldType::Integer);
    TabAntep.addField(QStringLiteral("CODICE"), plat::FieldType::Text, 20);
    TabAntep.addField(QStringLiteral("ESTENSIONE"), plat::FieldType::Text, 3);
    TabAntep.addField(QStringLiteral("DESCRIZIONE1"), plat::FieldType::Text, 50);
    TabAntep.addField(QStringLiteral("DESCRIZIONE2"), plat::FieldType::Text, 50);
    TabAntep.addField(QStringLiteral("QTA_DOC"), plat::FieldType::Numeric, 15, 2);
    TabAntep.addField(QStringLiteral("QTA_STAMPA"), plat::FieldType::Numeric, 15, 2);
    if (tipo_ == DocEtic::OrdC)
        ConDiciture = DM()->ValoreTabX(QStringLiteral("DicitureSpecialiTestoOrdC"), false) == QStringLiteral("1");
    if (ConDiciture) {
        TabAntep.addField(QStringLiteral("UBICAZIONE"), plat::FieldType::Text, 20);
        TabAntep.addField(QStringLiteral("CODICECARTONE"), plat::FieldType::Text, 30);
        TabAntep.addField(QStringLiteral("SERIALE"), plat::FieldType::Text, 30);
    }
    TabAntep.open();
    TColonneGriglia colonne;
    for (const char* c : {"ID", "CODICE", "ESTENSIONE", "DESCRIZIONE1", "DESCRIZIONE2", "QTA_DOC"})
        colonne.push_back({QString::fromLatin1(c), QString(), 0, true});
    colonne.front().Nascosta = true;
    colonne.push_back({QStringLiteral("QTA_STAMPA"), QString(), 0, false});
    if (ConDiciture) {
        colonne.push_back({QStringLiteral("UBICAZIONE"), QStringLiteral("RIF_ORD_CLI"), 0, true});
        colonne.push_back({QStringLiteral("CODICECARTONE"), QStringLiteral("QUANTITAxCARTONE"), 0, true});
        colonne.push_back({QStringLiteral("SERIALE"), QString(), 0, true});
    }
    modello_ = new TModelloGriglia(&TabAntep, colonne, this);
    carica(id);
    plat::bindTableView(GridAntep, modello_);
    modello_->ApplicaColonne();
    // Codes, descriptions and the wordings' headings are read whole.
    GridAntep->resizeColumnsToContents();
    resize(900, 520);
}

TStEticDocForm::~TStEticDocForm()
{
    GridAntep->setModel(nullptr);
}

std::unique_ptr<TStEticDocForm> TStEticDocForm::Create(QWidget* owner, TDataModuleBase** slot, const QString& id, bool carico)
{
    return std::make_unique<TStEticDocForm>(slot, carico ? DocEtic::DDTCarico : DocEtic::DDT, id, owner);
}

std::unique_ptr<TStEticDocForm> TStEticDocForm::CreateOrdC(QWidget* owner, TDataModuleBase** slot, const QString& id)
{
    return std::make_unique<TStEticDocForm>(slot, DocEtic::OrdC, id, owner);
}

std::unique_ptr<TStEticDocForm> TStEticDocForm::CreateOrdF(QWidget* owner, TDataModuleBase** slot, const QString& id)
{
    return std::make_unique<TStEticDocForm>(slot, DocEtic::OrdF, id, owner);
}

TDataModuleLert* TStEticDocForm::DM() const { return static_cast<TDataModuleLert*>(DataModule()); }

void TStEticDocForm::carica(const QString& id)
{
    TTabXForm* ctx = Contesto();
    const DocumentoEtic d = LeggiDocumentoEtic(&ctx->IBDatabase1, &ctx->IBTransaction1, tipo_, id, ConDiciture);
    EditTipoDoc->setText(QString::fromUtf8(Tipo().tipoDoc));
    EditDataDoc->setText(d.dataDoc);
    EditNumeroDoc->setText(d.nDoc);
    EditDataConsegna->setText(d.dataConsegna);
    CodFor = d.codFor;
    std::vector<plat::Dataset::Row> righe;
    for (const RigaEticDoc& r : d.righe) {
        plat::Dataset::Row v{r.id ? QVariant(r.id) : QVariant(), r.codice, r.estensione, r.descrizione1, r.descrizione2,
                             r.qtaDoc, r.qtaStampa};
        if (ConDiciture) v.insert(v.end(), {r.ubicazione, r.codiceCartone, r.seriale});
        righe.push_back(std::move(v));
    }
    TabAntep.appendRows(std::move(righe));
    TabAntep.first();
    LabelRipetizioni->setVisible(ConDiciture && RipetizioniVariate(d.righe));
}

void TStEticDocForm::SelezionaTutto(bool tutto)
{
    if (TabAntep.isEmpty()) return;
    const int corrente = TabAntep.recNo();
    for (int i = 0; i < TabAntep.recordCount(); ++i) {
        TabAntep.moveTo(i);
        TabAntep.edit();
        TabAntep.fieldByName(QStringLiteral("QTA_STAMPA"))
            .setValue(tutto ? TabAntep.fieldByName(QStringLiteral("QTA_DOC")).asFloat() : 0.0);
        TabAntep.post();
    }
    TabAntep.moveTo(corrente);
}

void TStEticDocForm::ButtonStampaClick()
{
    if (TabAntep.state() != plat::Dataset::Browse) TabAntep.post();
    const ControlloEtic c =
        ControllaDocumentoEtic(EditTipoDoc->text(), EditDataDoc->text(), EditNumeroDoc->text(), EditDataConsegna->text());
    if (c.campo != CampoEtic::Nessuno) {
        QLineEdit* e = c.campo == CampoEtic::TipoDoc     ? EditTipoDoc
                       : c.campo == CampoEtic::DataDoc   ? EditDataDoc
                       : c.campo == CampoEtic::NumeroDoc ? EditNumeroDoc
                                                         : EditDataConsegna;
        e->setFocus();
        Avviso(c.messaggio);
        return;
    }
    const int corrente = TabAntep.recNo();
    TStEtAnam2Form f(&moduloMagazzino_, this, TStEtAnam2Form::CodaIniziale::Nuova);
    f.setWindowIcon(windowIcon());
    f.NascondiQuery();
    f.ConRifDoc = true;
    f.NDoc = EditNumeroDoc->text();
    f.DataDoc = EditDataDoc->text();
    f.CodFor = CodFor;
    if (ConDiciture) f.SetDicitureSpecialiTestoOrdC();
    // The label window's grid shows the queue once it is filled, not after
    // every row of it.
    struct ControlliSospesi {
        plat::Dataset& d;
        explicit ControlliSospesi(plat::Dataset& d) : d(d) { d.disableControls(); }
        ~ControlliSospesi() { d.enableControls(); }
    };
    std::optional<ControlliSospesi> sospesi;
    sospesi.emplace(f.TabMemArt());
    // The rows replace the user's queue with one commit; the price source is
    // the label window's.
    f.ImpostaSorgentePrezzo();
    // The columns found once for all the rows.
    const auto colonna = [this](const char* nome) { return TabAntep.fieldIndex(QString::fromLatin1(nome)); };
    const int cQta = colonna("QTA_STAMPA"), cId = colonna("ID");
    const int cUbicazione = ConDiciture ? colonna("UBICAZIONE") : -1, cCartone = ConDiciture ? colonna("CODICECARTONE") : -1,
              cSeriale = ConDiciture ? colonna("SERIALE") : -1;
    const auto valore = [this](int riga, int c) { return plat::Value{TabAntep.rowValue(riga, c), TabAntep.fieldDef(c).type}; };
    f.Coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
    for (int i = 0; i < TabAntep.recordCount(); ++i) {
        const double q = valore(i, cQta).asFloat();
        const plat::Value id = valore(i, cId);
        if (!EtichettaDaAccodare(q) || id.isNull()) continue;
        DatiDocumentoCoda doc;
        if (ConDiciture)
            doc = {c.dataConsegna, valore(i, cUbicazione).asString(), valore(i, cCartone).asString(),
                   valore(i, cSeriale).asString()};
        f.Coda->Accoda(id.asInteger(), q, doc);
    }
    std::vector<TCodaStEtic::RigaNonAccodata> rifiutate;
    try {
        rifiutate = f.Coda->ChiudiLotto();
    } catch (const std::exception& e) {
        sospesi.reset();
        Errore(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa") + QStringLiteral("\r\n") +
               QString::fromUtf8(e.what()));
        if (corrente >= 0) TabAntep.moveTo(corrente);
        return;
    }
    if (!rifiutate.empty()) {
        // The rows left out, in one message; the others are queued.
        constexpr size_t kMostrate = 10;
        QStringList righe;
        for (size_t i = 0; i < rifiutate.size() && i < kMostrate; ++i)
            righe << (rifiutate[i].codice.isEmpty() ? rifiutate[i].testo : rifiutate[i].codice + QStringLiteral(": ") + rifiutate[i].testo);
        if (rifiutate.size() > kMostrate)
            righe << QStringLiteral("... e altri %1 articoli non accodati").arg(rifiutate.size() - kMostrate);
        Errore(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa") + QStringLiteral("\r\n") +
               righe.join(QStringLiteral("\r\n")));
    }
    sospesi.reset();
    if (f.TabMemArt().active() && !f.TabMemArt().isEmpty()) {
        f.TabMemArt().first();
        f.showModal();
    } else {
        Avviso(QStringLiteral("Attenzione: per procedere con la stampa etichette è necessario specificare delle quantità "
                              "da stampare"));
    }
    if (corrente >= 0) TabAntep.moveTo(corrente);
}

void RegistraStEticDoc()
{
    auto apri = [](DocEtic tipo) {
        return [tipo](TRichiestaApertura& r) {
            auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
            if (!dm) throw std::runtime_error("modulo documenti mancante");
            DocEtic t = tipo;
            if (t == DocEtic::DDT && r.Valori.count(QStringLiteral("Carico")) && r.Valori[QStringLiteral("Carico")].toBool())
                t = DocEtic::DDTCarico;
            TStEticDocForm f(r.SlotModulo, t, r.Codice, r.Padre);
            f.showModal();
            r.Scelto = true;
        };
    };
    RegistraApertura(Finestre::EtichetteDocumento, apri(DocEtic::DDT));
    RegistraApertura(FinestreOrdC::StEticDocOrdC(), apri(DocEtic::OrdC));
    RegistraApertura(FinestreOrdF::StEticDocOrdF(), apri(DocEtic::OrdF));
}

} // namespace warf
