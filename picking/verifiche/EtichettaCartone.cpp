/*
 * Prints a label for each carton scanned in a small window. Enter in the input field starts the
 * path: the carton is looked up within the note the window was opened for, its data are gathered
 * in one structure, the tags of a text template are replaced with them, and the result goes to the
 * label printer. The reading works on the stored packing list, so the contents must be saved
 * before the window is used. A problem along the path is raised as an exception and ends at the
 * input handler, which shows it and prepares the field for the next scan.
 */
#include "picking/verifiche/EtichettaCartone.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/labels/EtichetteIndirizzi.h"

namespace warf {

namespace {

QString testo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); }
// Keeps a missing measure apart from a measure of 0: the first prints as a dash, the second as 0.
std::optional<double> misura(plat::Query& q, int i)
{
    return q.field(i)->isNull() ? std::nullopt : std::optional<double>(q.field(i)->asFloat());
}

// A zero weight leaves the tag blank instead of printing 0.00.
QString peso(double v) { return v == 0 ? QString() : FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), v); }
QString dimensione(const std::optional<double>& cm)
{
    // Centimetres become millimetres, so 30 prints as 300. Fifteen significant digits hide the
    // noise of binary fractions, and the g format drops trailing zeros.
    return cm ? QString::number(*cm * 10, 'g', 15) : QStringLiteral("-");
}

} // namespace

// Builds the label's text from the template and the data alone, without database or window. A tag
// without data is replaced with empty text, so its name does not end up on the label.
QString CompilaEtichettaCartone(const QString& modello, const TDatiEtichettaCartone& d)
{
    // The decimals are cut, not rounded: 2.9 pieces print as 2, and a total below one leaves the
    // quantity blank.
    const qint64 pezzi = qint64(d.Quantita);
    // The help window lists these same tags in the same order; a tag added or renamed here needs
    // the same change there.
    const std::vector<std::pair<QString, QString>> tag{
        {QStringLiteral("<ORDERREF>"), d.RiferimentoOrdine.join(QLatin1Char(' '))},
        {QStringLiteral("<UDM>"), d.Cartone},
        {QStringLiteral("<CLIENT>"), d.Agente},
        {QStringLiteral("<STOREOFDESTINATION>"), d.Negozio},
        {QStringLiteral("<TOTALQUANTITY>"), pezzi == 0 ? QString() : QString::number(pezzi)},
        {QStringLiteral("<MADEIN>"), d.Origini.join(QLatin1Char(','))},
        {QStringLiteral("<GROSSWEIGHT>"), peso(d.PesoNetto + d.PesoCartone)},
        {QStringLiteral("<NETWEIGHT>"), peso(d.PesoNetto)},
        {QStringLiteral("<BOXDIMENSION>"),
         dimensione(d.Lunghezza) + QStringLiteral(" x ") + dimensione(d.Profondita) + QStringLiteral(" x ") + dimensione(d.Altezza)},
        {QStringLiteral("<NRCARTONE>"), d.NumeroCartone >= 1 ? QString::number(d.NumeroCartone) : QString()},
        {QStringLiteral("<TOTCARTONIDOC>"), d.CartoniDocumento >= 1 ? QString::number(d.CartoniDocumento) : QString()},
        {QStringLiteral("<ARTICLE>"), d.Articoli.join(QLatin1Char(','))},
        {QStringLiteral("<MAGDESTINATION>"), d.Destinazione},
        {QStringLiteral("<MAGCOLOURS>"), d.Colori}};
    return SostituisciTag(modello, tag);
}

// Three reads in one transaction: the note with its customer, the carton with its type, the
// contents. A missing note or carton throws; missing customer, agent, carton type or article
// records only leave their values empty or zero, because they are joined from the left.
TDatiEtichettaCartone LeggiDatiEtichettaCartone(plat::Database& db, qint64 nota, const QString& cartone)
{
    TDatiEtichettaCartone d;
    d.Cartone = cartone;
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Query q(&db, &tr);
        // The invoice holder named on the note wins; when that code is null or blank, the one set
        // on the customer is used.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT D.LINEA, C.INFO11, C.INFO12, C.INFO13, G.DESCRIZIONE, C.DESCRIZIONESINTETICA, "
                                         "H.RAGSOC, C.TESTOSEGNALAZIONE, (SELECT COUNT(*) FROM PKLISTCOLLI K WHERE K.IDDOC = D.ID "
                                         "AND K.LINEADOC = D.LINEA) FROM DDT D LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                                         "LEFT JOIN CLIENTI H ON H.CODICE = COALESCE(NULLIF(TRIM(D.CODICEINTESTATARIOFATT), ''), "
                                         "C.INTESTATARIOFATTURA) LEFT JOIN AGENTI G ON G.CODICE = D.AGENTE WHERE D.ID = :ID"),
                          {{QStringLiteral("ID"), nota}});
        q.open();
        if (q.isEmpty()) throw std::runtime_error("Cartone non trovato o non associato al documento corrente");
        // The carton is tied to a note by id and line together, and the caller knows only the id,
        // so the line is taken from here for the next read.
        const QString linea = testo(q, 0);
        // Empty references are skipped, so that joining them does not leave double spaces on the
        // label.
        for (int i : {1, 2, 3})
            if (!testo(q, i).isEmpty()) d.RiferimentoOrdine << testo(q, i);
        d.Agente = testo(q, 4);
        d.Negozio = testo(q, 5);
        d.Destinazione = testo(q, 6);
        d.Colori = testo(q, 7);
        d.CartoniDocumento = q.field(8)->asInt64();
        q.close();
        // The note's id and line are part of the condition, so a carton that exists but belongs to
        // another note is refused. If the barcode occurs more than once in the note, the lowest id
        // is taken; adding 0 to the id keeps the database from walking the id index for the order.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 C.ID, C.PROGINCOLLIDOC, T.PESO, T.LUNGHEZZA, T.PROFONDITA, T.ALTEZZA "
                                         "FROM PKLISTCOLLI C LEFT JOIN TIPICARTONI T ON T.CODICE = C.TIPOCARTONE "
                                         "WHERE C.SERIALE2CARTONE = :CARTONE AND C.IDDOC = :ID AND C.LINEADOC = :LINEA ORDER BY C.ID + 0"),
                          {{QStringLiteral("CARTONE"), cartone}, {QStringLiteral("ID"), nota}, {QStringLiteral("LINEA"), linea}});
        q.open();
        if (q.isEmpty()) throw std::runtime_error("Cartone non trovato o non associato al documento corrente");
        const qint64 collo = q.field(0)->asInt64();
        d.NumeroCartone = q.field(1)->isNull() ? 0 : q.field(1)->asInt64();
        d.PesoCartone = q.field(2)->isNull() ? 0 : q.field(2)->asFloat();
        d.Lunghezza = misura(q, 3);
        d.Profondita = misura(q, 4);
        d.Altezza = misura(q, 5);
        q.close();
        // The contents by article and size, each matched to its own article
        // row (a null size to a null size).
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT SUM(A.QUANTITA), M.PESO, M.INFO1, M.CODICE2 FROM PKLISTARTICOLI A "
                                         "LEFT JOIN ANAMAG M ON M.CODICE = A.ARTICOLO AND M.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE "
                                         "WHERE A.IDCOLLO = :COLLO GROUP BY A.ARTICOLO, A.ESTENSIONE, M.PESO, M.INFO1, M.CODICE2 "
                                         "ORDER BY A.ARTICOLO, A.ESTENSIONE"),
                          {{QStringLiteral("COLLO"), collo}});
        q.open();
        for (; !q.eof(); q.next()) {
            const double quantita = q.field(0)->isNull() ? 0 : q.field(0)->asFloat();
            d.Quantita += quantita;
            // An article without weight, or without a master record, still counts its pieces but
            // adds nothing to the net weight.
            d.PesoNetto += quantita * (q.field(1)->isNull() ? 0 : q.field(1)->asFloat());
            // Each origin is listed once, in the order first met, which follows article and size.
            if (const QString o = testo(q, 2); !o.isEmpty() && !d.Origini.contains(o)) d.Origini << o;
            // Two sizes of one article that share the second code therefore show it once on the
            // label.
            if (const QString a = testo(q, 3); !a.isEmpty() && !d.Articoli.contains(a)) d.Articoli << a;
        }
        q.close();
    } catch (...) {
        // The transaction is closed on failure too, then the same exception goes on to the caller
        // with its type and text intact.
        tr.forceEnd();
        throw;
    }
    // Nothing was written, so there is nothing to commit.
    tr.rollback();
    return d;
}

// ---------------------------------------------------------------- window

TDDTBarcodeVerStCartForm::TDDTBarcodeVerStCartForm(QWidget* owner, TDataModuleLert* modulo, qint64 nota)
    : plat::Dialog(owner), modulo_(modulo), nota_(nota)
{
    setObjectName(QStringLiteral("DDTBarcodeVerStCartForm"));
    // The title bar has no system buttons; the Chiudi button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Stampa cartoni"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    // The layout sets the window's size, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* r = new QHBoxLayout;
    ButtonCartone = PulsanteDialogo(this, QStringLiteral("Cartone"), "ButtonCartone", false);
    EditCartone = new QLineEdit(this);
    EditCartone->setObjectName(QStringLiteral("EditCartone"));
    EditCartone->setMinimumWidth(260);
    r->addWidget(ButtonCartone);
    r->addWidget(EditCartone);
    v->addLayout(r);
    CheckCopiaSuClipboard = new QCheckBox(QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante"), this);
    CheckCopiaSuClipboard->setObjectName(QStringLiteral("CheckCopiaSuClipboard"));
    CheckCopiaSuClipboard->setFocusPolicy(Qt::NoFocus);
    v->addWidget(CheckCopiaSuClipboard);
    auto* b = new QHBoxLayout;
    ButtonHelp = PulsanteDialogo(this, QStringLiteral("?"), "ButtonHelp", false);
    ButtonChiudi = PulsanteDialogo(this, QStringLiteral("Chiudi"), "ButtonChiudi", false);
    // The buttons never take the focus, so a click on one of them leaves the cursor in the field
    // and the next scan still lands there.
    for (QPushButton* p : {ButtonCartone, ButtonHelp, ButtonChiudi}) p->setFocusPolicy(Qt::NoFocus);
    b->addWidget(ButtonHelp);
    b->addStretch(1);
    b->addWidget(ButtonChiudi);
    v->addLayout(b);
    connect(ButtonCartone, &QPushButton::clicked, EditCartone, qOverload<>(&QWidget::setFocus));
    connect(ButtonHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonHelpClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { reject(); });
    // Enter reads the scan; it never closes the window.
    EditCartone->installEventFilter(this);
    EditCartone->setFocus();
}

bool TDDTBarcodeVerStCartForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditCartone && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        // Return is the main key and Enter the one on the number pad; a reader may send either.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            EditCartoneInvio();
            // The key counts as handled and goes no further, so it cannot reach a default button
            // of the dialog.
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

QString TDDTBarcodeVerStCartForm::NomeFileModello() const
{
    return PercorsoModelloEtichettaIn(modulo_->Contesto()->GetV(QStringLiteral("BinDir")), QStringLiteral("CARTONIVYK.TXT"));
}

// Checks the printer setting and the template before it touches the database, so a missing setting
// is reported without any read. Each failure is an exception; the caller turns it into a message.
void TDDTBarcodeVerStCartForm::StampaCartone(const QString& cartone)
{
    const QString stampante = modulo_->ValoreTabX(QStringLiteral("StampanteEtichetteDDT"), true).trimmed();
    if (stampante.isEmpty()) throw std::runtime_error("Manca l'impostazione della stampante etichette indirizzi");
    const QString file = NomeFileModello();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Report \"%1\" non trovato").arg(file).toStdString());
    // The template must be UTF-8, otherwise accented letters come out wrong on the label.
    const QString modello = QString::fromUtf8(f.readAll());
    const QString etichetta =
        CompilaEtichettaCartone(modello, LeggiDatiEtichettaCartone(modulo_->Contesto()->IBDatabase1, nota_, cartone));
    bool ok = false;
    // A setting that is empty or not a number counts as 0.
    const int numero = modulo_->ValoreTabX(QStringLiteral("Lert_SireloVykPrint_Stampante"), true).trimmed().toInt(&ok);
    InviaEtichetteModo(*modulo_, modulo_->ValoreTabX(QStringLiteral("ModoStEticInd"), false).trimmed(), stampante, ok ? numero : 0,
                       {etichetta}, false, [this](const QString& t) {
                           // The box is read when the script is handed over, not when the print
                           // starts; a platform without clipboard gives a null pointer, and the
                           // copy is then skipped.
                           if (!CheckCopiaSuClipboard->isChecked()) return;
                           if (QClipboard* c = QGuiApplication::clipboard()) c->setText(t);
                       });
}

// An empty scan prints nothing and only resets the field.
void TDDTBarcodeVerStCartForm::EditCartoneInvio()
{
    const QString cartone = EditCartone->text().trimmed();
    if (!cartone.isEmpty()) {
        try {
            StampaCartone(cartone);
        } catch (...) {
            // This runs inside an event filter, and Qt does not support exceptions passing through
            // its event handling, so whatever is thrown must stop here.
            AvvisoLettore(plat::exceptionText(std::current_exception()), this);
        }
    }
    // The field is emptied after a failure as well, otherwise the next barcode would be appended
    // to the refused one.
    EditCartone->clear();
    EditCartone->setFocus();
}

void TDDTBarcodeVerStCartForm::ButtonHelpClick()
{
    const QString r = QStringLiteral("\r");
    QStringList t{QStringLiteral("La stampa utilizza la stampante etichette indirizzi delle Impostazioni Stampa."),
                  QStringLiteral("NOTA: Il parametro \"Modo stampa etichette indirizzo\" viene ignorato, la stampa funziona solo "
                                 "in modalità termica."),
                  QString(),
                  QStringLiteral("Il report di appoggio è: ") + QFileInfo(NomeFileModello()).fileName(),
                  QString(),
                  QStringLiteral("Le variabili riconosciute sono:"),
                  QString()};
    const QStringList voci{
        QStringLiteral("- <ORDERREF> (clienti.info11 + ' ' + clienti.info12 + ' ' + clienti.info13)\r  Il cliente è quello del ddt"),
        QStringLiteral("- <UDM> (pklistcolli.seriale2cartone)"),
        QStringLiteral("- <CLIENT> (agenti.descrizione, agente ottenuto da join con agente del ddt)"),
        QStringLiteral("- <STOREOFDESTINATION> (clienti.descrizione sintetica, il cliente è quello del ddt)"),
        QStringLiteral("- <TOTALQUANTITY> (somma di  pklistarticoli.quantita per il cartone corrente di cui stiamo stampando "
                       "etichetta)"),
        QStringLiteral("- <MADEIN> (anamag.info1)\r  Raggruppamento di info1 di tutti gli articoli che trova nel cartone corrente"),
        QStringLiteral("- <GROSSWEIGHT> (tipicartone.peso e anamag.peso)"),
        QStringLiteral("- <NETWEIGHT> (anamag.peso)"),
        QStringLiteral("- <BOXDIMENSION> (In mm.)\r  Es: 300 x 300 x 200"),
        QStringLiteral("- <NRCARTONE> numero progressivo del cartone nell'ambito dell'associazione al ddt "
                       "(pklistcolli.progincollidoc)"),
        QStringLiteral("- <TOTCARTONIDOC> numero totale dei cartoni associati al documento"),
        QStringLiteral("- <ARTICLE> Raggruppamento dei codici degli articoli presenti nel cartone (ottenere i codici da "
                       "anamag.codice2)"),
        QStringLiteral("- <MAGDESTINATION> (clienti.ragione sociale, vedi intestatario fattura del cliente collegato al ddt)"),
        QStringLiteral("- <MAGCOLOURS> (clienti.testosegnalazione, il cliente è quello del ddt)")};
    for (int i = 0; i < voci.size(); ++i) {
        t << voci[i];
        // A blank line separates the entries, with none after the last.
        if (i + 1 < voci.size()) t << QString();
    }
    Informazione(t.join(r));
}

} // namespace warf
