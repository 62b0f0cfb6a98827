/*
 * Lets the user type search criteria for registrations beside the values of the current one, and
 * turns those criteria into an SQL fragment. The frame only collects texts: Criteri() copies them
 * into a TCriteriPartita, and CriteriRicercaPartita converts that into conditions, bound
 * parameters and a readable summary, without touching any widget. The second set of fields follows
 * the data source given to SettaSorgente. Causal descriptions, for the criterion and for the
 * current row, are looked up after a short pause through two timers. TabX and ModuloContabile must
 * be set before the lookups and the pickers can work.
 */
#include "accounting/journal/FramePartitaRicerche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <limits>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The values are bound as parameters, so this is not quoting: it changes what is searched for.
// "L'AQUILA" is compared as "L´AQUILA", while the summary keeps the text as typed.
QString testoMemorizzato(const QString& t) { return QString(t).replace(QLatin1Char('\''), QStringLiteral("´")); }

// The limits are included. valore is written even when the answer is false, so callers must look
// at the result first.
bool intero(const QString& t, qint64 minimo, qint64 massimo, qint64& valore)
{
    bool ok = false;
    valore = t.trimmed().toLongLong(&ok);
    return ok && valore >= minimo && valore <= massimo;
}

} // namespace

// Each usable criterion adds its condition, its parameter and its piece of summary together, so
// the three stay in step. Text that is not a valid date or number in range adds none of them. With
// no criteria the fragment is empty.
TFrammentoSql CriteriRicercaPartita(const TCriteriPartita& c)
{
    TFrammentoSql f;
    QStringList righe;
    // Each condition starts with AND, so the fragment has to follow an existing condition in the
    // WHERE clause. A registration number of 12 adds the lines "AND" and "NREGISTRAZIONE =
    // :CRITERIONREGISTRAZIONE", binds 12 and appends "NREGISTRAZIONE=12;" to the summary.
    // Parameter names come from the column, so a column can be used only once.
    auto aggiungi = [&](const QString& condizione, const QString& nome, const QVariant& valore, const QString& pezzo) {
        righe << QStringLiteral("  AND") << QStringLiteral("  ") + condizione + QStringLiteral(" :") + nome;
        f.Parametri.emplace_back(nome, valore);
        f.Riepilogo += pezzo + QLatin1Char(';');
    };
    auto data = [&](const QString& testo, const QString& colonna) {
        QDate d;
        if (!testo.trimmed().isEmpty() && plat::strToDate(testo.trimmed(), d))
            aggiungi(colonna + QStringLiteral(" ="), QStringLiteral("CRITERIO") + colonna, d, colonna + QLatin1Char('=') + testo);
    };
    constexpr qint64 kMinInt = std::numeric_limits<qint32>::min(), kMaxInt = std::numeric_limits<qint32>::max();
    // The limits keep out numbers too large for the chosen integer size: 3000000000 exceeds the
    // 32-bit maximum of 2147483647 and adds no condition. With comeTesto the number is bound as
    // normalised text, so a causal typed as "007" is searched as "7", though the summary still
    // reads "CAUSALE=007".
    auto numero = [&](const QString& testo, const QString& colonna, qint64 minimo, qint64 massimo, bool comeTesto = false) {
        qint64 v = 0;
        if (!testo.trimmed().isEmpty() && intero(testo, minimo, massimo, v))
            aggiungi(colonna + QStringLiteral(" ="), QStringLiteral("CRITERIO") + colonna,
                     comeTesto ? QVariant(QString::number(v)) : QVariant(v), colonna + QLatin1Char('=') + testo);
    };
    // CONTAINING finds the text anywhere in the column, ignoring case. Unlike dates and numbers
    // the text is not trimmed, so a single space already counts as a criterion.
    auto contiene = [&](const QString& testo, const QString& colonna) {
        if (!testo.isEmpty())
            aggiungi(colonna + QStringLiteral(" CONTAINING"), QStringLiteral("CRITERIO") + colonna, testoMemorizzato(testo),
                     colonna + QStringLiteral(" CONTAINING ") + testo);
    };
    data(c.DataRegistrazione, QStringLiteral("DATAREGISTRAZIONE"));
    numero(c.NRegistrazione, QStringLiteral("NREGISTRAZIONE"), kMinInt, kMaxInt);
    data(c.DataDocumento, QStringLiteral("DATADOCUMENTO"));
    contiene(c.NDocumento, QStringLiteral("NDOCUMENTO"));
    if (!c.TipoRegIva.isEmpty())
        aggiungi(QStringLiteral("TIPOREGISTROIVA ="), QStringLiteral("CRITERIOTIPOREGISTROIVA"), testoMemorizzato(c.TipoRegIva),
                 QStringLiteral("TIPOREGISTROIVA=") + c.TipoRegIva);
    // This number has 16-bit limits, so 32767 is accepted and 32768 adds no condition.
    numero(c.NRegIva, QStringLiteral("NREGISTROIVA"), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    numero(c.NProtocollo, QStringLiteral("NPROTOCOLLO"), kMinInt, kMaxInt);
    numero(c.Causale, QStringLiteral("CAUSALE"), kMinInt, kMaxInt, true);
    contiene(c.DescrizioneSupplementare, QStringLiteral("DESCRIZIONESUPPLEMENTARE"));
    numero(c.CodiceInterno, QStringLiteral("CODICEINTERNO"), kMinInt, kMaxInt);
    f.Testo = righe.join(QLatin1Char('\n'));
    return f;
}

TFramePartitaRicerche::TFramePartitaRicerche(QWidget* parent)
    : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FramePartitaRicerche1"));
    auto* principale = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    principale->addLayout(g, 1);
    auto edit = [this](const char* nome, bool solaLettura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(solaLettura);
        return e;
    };
    // Fields of the current registration: bound by column name, read-only and skipped by the Tab
    // key. They have no data until SettaSorgente gives them a source.
    auto corrente = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataField(QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EditDataRegistrazione = new TEditData(this);
    EditDataRegistrazione->setObjectName(QStringLiteral("EditDataRegistrazione"));
    EditDataDocumento = new TEditData(this);
    EditDataDocumento->setObjectName(QStringLiteral("EditDataDocumento"));
    EditNRegistrazione = edit("EditNRegistrazione");
    EditNDocumento = edit("EditNDocumento");
    // The register's type and number are read-only because they are filled in by the picker behind
    // ButtonRegIva.
    EditTipoRegIva = edit("EditTipoRegIva", true);
    EditNRegIva = edit("EditNRegIva", true);
    EditNProtocollo = edit("EditNProtocollo");
    EditCausale = edit("EditCausale");
    EditDescrizioneCausale = edit("EditDescrizioneCausale", true);
    EditDescrizioneSupplementare = edit("EditDescrizioneSupplementare");
    EditCodiceInterno = edit("EditCodiceInterno");
    EditDataRegistrazione2 = corrente("EditDataRegistrazione2", "DATAREGISTRAZIONE");
    EditNRegistrazione2 = corrente("EditNRegistrazione2", "NREGISTRAZIONE");
    EditDataDocumento2 = corrente("EditDataDocumento2", "DATADOCUMENTO");
    EditNDocumento2 = corrente("EditNDocumento2", "NDOCUMENTO");
    EditTipoRegIva2 = corrente("EditTipoRegIva2", "TIPOREGISTROIVA");
    EditNRegIva2 = corrente("EditNRegIva2", "NREGISTROIVA");
    EditNProtocollo2 = corrente("EditNProtocollo2", "NPROTOCOLLO");
    EditCausale2 = corrente("EditCausale2", "CAUSALE");
    EditDescrizioneSupplementare2 = corrente("EditDescrizioneSupplementare2", "DESCRIZIONESUPPLEMENTARE");
    EditCodiceInterno2 = corrente("EditCodiceInterno2", "CODICEINTERNO");
    // A plain edit, not a bound one: the description is looked up from the causal code of the
    // current row.
    EditDescrizioneCausale2 = edit("EditDescrizioneCausale2", true);
    EditDescrizioneCausale2->setFocusPolicy(Qt::NoFocus);

    ButtonDataNumReg = EtichettaPulsante(QStringLiteral("Data/Num. Reg."), EditDataRegistrazione, this);
    ButtonDataNumDoc = EtichettaPulsante(QStringLiteral("Data/Num. Doc."), EditDataDocumento, this);
    ButtonRegIva = new QPushButton(QStringLiteral("&Reg. Iva"), this);
    ButtonNProtocollo = EtichettaPulsante(QStringLiteral("Num. Protocollo"), EditNProtocollo, this);
    ButtonCausale = new QPushButton(QStringLiteral("&Causale"), this);
    ButtonDescrSuppl = EtichettaPulsante(QStringLiteral("Descr. Suppl."), EditDescrizioneSupplementare, this);
    ButtonCodiceInterno = EtichettaPulsante(QStringLiteral("Cod. Interno"), EditCodiceInterno, this);

    // Lays out one row of the grid: the button in column 0, the criteria in column 1 and the
    // matching current values in column 2.
    auto riga = [&](int r, QPushButton* b, std::initializer_list<QWidget*> criteri, std::initializer_list<QWidget*> correnti) {
        g->addWidget(b, r, 0);
        auto* c = new QHBoxLayout;
        for (QWidget* w : criteri) c->addWidget(w);
        g->addLayout(c, r, 1);
        auto* k = new QHBoxLayout;
        for (QWidget* w : correnti) k->addWidget(w);
        g->addLayout(k, r, 2);
    };
    riga(0, ButtonDataNumReg, {EditDataRegistrazione, EditNRegistrazione}, {EditDataRegistrazione2, EditNRegistrazione2});
    riga(1, ButtonDataNumDoc, {EditDataDocumento, EditNDocumento}, {EditDataDocumento2, EditNDocumento2});
    riga(2, ButtonRegIva, {EditTipoRegIva, EditNRegIva}, {EditTipoRegIva2, EditNRegIva2});
    riga(3, ButtonNProtocollo, {EditNProtocollo}, {EditNProtocollo2});
    riga(4, ButtonCausale, {EditCausale, EditDescrizioneCausale}, {EditCausale2, EditDescrizioneCausale2});
    riga(5, ButtonDescrSuppl, {EditDescrizioneSupplementare}, {EditDescrizioneSupplementare2});
    riga(6, ButtonCodiceInterno, {EditCodiceInterno}, {EditCodiceInterno2});
    // Supplies the four command buttons, so it must run before ButtonAttivaSel is used just below.
    principale->addLayout(CreaPulsantiRicerche(this, ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi));

    InvioAttivaPulsante(ButtonAttivaSel, {EditDataRegistrazione, EditNRegistrazione, EditDataDocumento, EditNDocumento,
                                          EditNProtocollo, EditCausale, EditDescrizioneSupplementare, EditCodiceInterno});

    // Each start() begins the 400 ms again, so typing three digits quickly leads to one query, run
    // after the last of them.
    for (QTimer* t : {&TimerCausale, &TimerCausale2}) {
        t->setInterval(400);
        t->setSingleShot(true);
    }
    // The old description is cleared at once, so it is not left beside a new code while the timer
    // runs.
    connect(EditCausale, &QLineEdit::textChanged, this, [this] {
        EditDescrizioneCausale->clear();
        TimerCausale.start();
    });
    connect(&TimerCausale, &QTimer::timeout, this, [this] {
        plat::runGuarded([this] { EditDescrizioneCausale->setText(descrizioneCausale(EditCausale->text())); }, this);
    });
    // The same delay serves the current row: moving quickly through the list does not query the
    // causal of each row passed.
    connect(EditCausale2, &QLineEdit::textChanged, this, [this] {
        EditDescrizioneCausale2->clear();
        TimerCausale2.start();
    });
    connect(&TimerCausale2, &QTimer::timeout, this, [this] {
        plat::runGuarded([this] { EditDescrizioneCausale2->setText(descrizioneCausale(EditCausale2->text())); }, this);
    });
    connect(ButtonRegIva, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { RegIvaClick(); }, this); });
    connect(ButtonCausale, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { CausaleClick(); }, this); });
}

void TFramePartitaRicerche::SettaSorgente(plat::DataSource* sorgente)
{
    for (plat::DBEdit* e : {EditDataRegistrazione2, EditNRegistrazione2, EditDataDocumento2, EditNDocumento2, EditTipoRegIva2,
                            EditNRegIva2, EditNProtocollo2, EditCausale2, EditDescrizioneSupplementare2, EditCodiceInterno2})
        e->setDataSource(sorgente);
}

// Only these buttons are switched; the criteria fields stay as they are.
void TFramePartitaRicerche::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi, ButtonRegIva, ButtonCausale})
        b->setEnabled(on);
}

void TFramePartitaRicerche::AnnullaCriteriDiRicerca()
{
    // The casts give the list a single element type, without which the loop does not compile. The
    // causal's description needs no entry: clearing a filled EditCausale triggers the handler that
    // empties it, and the timer that follows runs no query for an empty code.
    for (QLineEdit* e : {static_cast<QLineEdit*>(EditDataRegistrazione), EditNRegistrazione,
                         static_cast<QLineEdit*>(EditDataDocumento), EditNDocumento, EditTipoRegIva, EditNRegIva,
                         EditNProtocollo, EditCausale, EditDescrizioneSupplementare, EditCodiceInterno})
        e->clear();
}

TCriteriPartita TFramePartitaRicerche::Criteri() const
{
    // The values are matched to the fields of TCriteriPartita by position. Since all are strings,
    // the compiler would not notice two of them swapped, so this order must follow the
    // declaration.
    return {EditDataRegistrazione->text(), EditNRegistrazione->text(), EditDataDocumento->text(),
            EditNDocumento->text(),        EditTipoRegIva->text(),     EditNRegIva->text(),
            EditNProtocollo->text(),       EditCausale->text(),        EditDescrizioneSupplementare->text(),
            EditCodiceInterno->text()};
}

void TFramePartitaRicerche::RegIvaClick()
{
    // The picker works on copies, so the fields change only when it returns true, and then both
    // together.
    QString tipo = EditTipoRegIva->text(), numero = EditNRegIva->text();
    if ((*ModuloContabile)->RicercaRegIva(tipo, numero)) {
        EditTipoRegIva->setText(tipo);
        EditNRegIva->setText(numero);
    }
}

void TFramePartitaRicerche::CausaleClick()
{
    QString codice;
    (*ModuloContabile)->RicercaCausale(EditCausale->text(), codice);
    // An empty code leaves the typed one in place. A new one set here starts the description timer
    // through textChanged, as typing would.
    if (!codice.isEmpty()) {
        EditCausale->setText(codice);
        EditCausale->setFocus();
    }
}

// Gives an empty text for a blank code, while TabX is not set, or when the code is not in CAUSALI.
// It reads within the context's shared IBTransaction1 rather than a transaction of its own.
QString TFramePartitaRicerche::descrizioneCausale(const QString& codice)
{
    if (codice.trimmed().isEmpty() || !TabX) return {};
    TTabXForm& ctx = **TabX;
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice.trimmed());
    s.execQuery();
    return s.eof() ? QString() : s.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
}

} // namespace warf
