/*
 * Turns warehouse movements of one causal into a semicolon separated file for an accounting
 * program, and keeps the causals and operation titles as stored settings. The window checks what
 * was typed, asks for a path, reads MOVMAG and passes the rows to the export_sigla functions,
 * which number them, lay out the columns and encode the text without touching window or database.
 * Both directions share one path, told apart by the string "IN+" or "IN-". Descriptions beside the
 * causals are looked up by timers after typing pauses. Exporting uses the fields as they stand, so
 * settings need not be stored first.
 */
#include "inventory/terminal/ExpInvSiglaForm.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStringConverter>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QString RiempiSinZero(const QString& testo, int larghezza)
{
    // Text already as wide as asked comes back unchanged: at width 5 "00042" stays as it is, while
    // "42" is filled to "00042".
    if (testo.size() >= larghezza) return testo.left(larghezza);
    return testo.rightJustified(larghezza, QLatin1Char('0'));
}

namespace export_sigla {

const QStringList& Colonne()
{
    // Built once, at the first call, and returned by reference afterwards. The pieces are one
    // literal, so each but the last has to end with ";" or two names would merge into one. The
    // order is the one Riga fills by position: a column added here needs its value at the same
    // place there.
    static const QStringList c = QStringLiteral(
        "ESERCIZIO;NUMERO;RIGA;TIPO;DATA;ESEDOC;NUMERODOC;RIGADOC;TIPODOC;DATADOC;ESERCIPROT;NUMEROPROT;RIGAPROT;"
        "TIPOPROT;DATAPROT;TIPOEFFET;ESERIF;NUMERORIF;RIGARIF;TIPORIF;DATARIF;ESECOLLEG;NUMCOLLEG;RIGACOLLEG;"
        "TIPOCOLLEG;DATACOLLEG;DATAPREEVA;ARTICOLO;VARIANTE;STAGIONE;MAGAZZINO;IMBALLO;UNIMISURA;MOVITAG_SN;"
        "TIPOTAGLIA;CALZATA;CAUSALE;DESCRAGG;C_F;CLI_FOR;CONTROPART;CODVALUTA;DATAVALUTA;CAMBIO;QUANTITA;QUANTCONFE;"
        "EVASO;PRNETTO;PRLORDO;PRIVACOMPR;IVAOMAGGI;PRLISTINO;BASERICAR;PERCRICAR;PRVALUTA;PRVALUTAN;SCONTO1;SCONTO2;"
        "SCONTO3;SCONTO4;SCONTO5;MAGGIOR1;MAGGIOR2;CODIVA;CODLISTIN;PESOKG;NUMCOLLI;NUMPARTITA;AGENTE;PROVAGENTE;"
        "CAPOZONA;PROVCAPOZO;SOSPESO_SN;NOTA_SN;COMM_SN;NETTO_SN;OMAGGIO_SN;DEFINIT_SN;PROVVIS_SN;MAGFISC_SN;"
        "EVASION_SN;DISTINT_SN;INVENTARIO;CARICO;SCARICO;ACARICO;ASCARICO;IMPEGNATO;ROTTAMATO;ORDCLI;ORDFORN;"
        "ATTCOLLAUD;ATTSPEDIZ;AVALORE;AQUANTITA;AGG_TOTALI;SELEZIONE;NUMCARTELL;NUMCOMMESS;FILE1;FILE2;FILE3;UTENTE;"
        "ULT_AGG;PRSTATISTI;PRSTATIST1;NUMPROTRIF;PRSTATIST2;CENTRCOSTO;REVISIO_SN;AGGIORN_SN;CHIAVE_EST;FORZEVA_SN;"
        "DESARTICOL;ECAMBIO;EPRNETTO;EPRLORDO;EPRLISTINO;EBASERICAR;UBICAZIONE;MOLOTTI_SN;QTACQUISTO;PRACQUISTO;"
        "UNITAMIACQ;USRTMPCOL;USRRCCOD;USRRCNUM;USRRCPRO;USRRICOD;USRRINUM;USRRIPRO;USRTIPRIG;NOTAIMP_SN;NOTASTA_SN;"
        "NOTARIP_SN;BARCODE;MATRIC_SN;NUM_MATR")
                                    .split(QLatin1Char(';'));
    return c;
}

// Appends the values by position, without naming the columns. The numbers at the right are 1-based
// places in Colonne, and the last must stay 138: one value too many or too few shifts everything
// after it under the wrong heading.
QString Riga(const Testata& t, const QString& direzione, const QString& riga, const Movimento& m)
{
    // Anything other than "IN+" is treated as the decrement.
    const bool piu = direzione == QLatin1String("IN+");
    // Formatted once and used twice, under QUANTITA (45) and QTACQUISTO (122), so the two cannot
    // differ.
    const QString q = plat::floatToStr(m.Quantita);
    QStringList v;
    // Adds the same value `quante` times, for runs of columns with a common filler; n(7, vuoto)
    // after the first five values covers places 6 to 12.
    auto n = [&v](int quante, const QString& valore) {
        for (int i = 0; i < quante; ++i) v << valore;
    };
    const QString vuoto;
    const QString zero = QStringLiteral("0"), N = QStringLiteral("N"), S = QStringLiteral("S");
    v << t.Esercizio << t.Operazione << riga << QStringLiteral("MM") << t.Data;   // 1-5
    n(7, vuoto);                                                                    // 6-12
    // The row number again, now under RIGAPROT; the year likewise returns at 17 under ESERIF.
    v << riga;                                                                      // 13
    n(3, vuoto);                                                                    // 14-16
    v << t.Esercizio;                                                               // 17
    n(10, vuoto);                                                                   // 18-27
    v << m.Articolo;                                                                // 28
    n(4, vuoto);                                                                    // 29-32
    v << QStringLiteral("NR") << N;                                                 // 33-34
    n(2, vuoto);                                                                    // 35-36
    // CAUSALE receives the direction, "IN+" or "IN-", and not the causal typed in the window: that
    // one only selects the movements in ExpRettInv.
    v << direzione;                                                                 // 37
    n(6, vuoto);                                                                    // 38-43
    v << zero << q << QStringLiteral("1");                                          // 44-46
    n(3, zero);                                                                     // 47-49
    n(2, vuoto);                                                                    // 50-51
    n(12, zero);                                                                    // 52-63
    v << QStringLiteral("121") << vuoto;                                            // 64-65
    n(3, zero);                                                                     // 66-68
    v << vuoto << zero << vuoto << zero;                                            // 69-72
    n(13, N);                                                                       // 73-85
    // The sign sits under ACARICO for an increment and under ASCARICO for a decrement, with "N" in
    // the other: "IN+" gives "+;N", "IN-" gives "N;+".
    v << (piu ? QStringLiteral("+") : N) << (piu ? N : QStringLiteral("+"));        // 86-87
    n(6, N);                                                                        // 88-93
    n(3, S);                                                                        // 94-96
    v << vuoto;                                                                     // 97
    n(2, zero);                                                                     // 98-99
    n(3, vuoto);                                                                    // 100-102
    v << QStringLiteral("SIGLA") << t.Data;                                         // 103-104
    n(2, zero);                                                                     // 105-106
    v << vuoto << zero << vuoto;                                                    // 107-109
    n(2, S);                                                                        // 110-111
    v << vuoto << N << vuoto;                                                       // 112-114
    n(5, zero);                                                                     // 115-119
    v << vuoto << N << q << zero << QStringLiteral("NR");                           // 120-124
    n(8, vuoto);                                                                    // 125-132
    n(3, S);                                                                        // 133-135
    v << vuoto << N << vuoto;                                                       // 136-138
    return v.join(QLatin1Char(';'));
}

bool NumeriRiga(const QString& primo, int quante, QStringList& numeri)
{
    numeri.clear();
    // Up to 18 digits, so the value stays below 10^18 and both toLongLong and the increments fit a
    // qint64. Empty text, signs and blanks do not match.
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,18}$"));
    if (!cifre.match(primo).hasMatch()) return false;
    qint64 n = primo.toLongLong();
    QString corrente = primo;
    for (int i = 0; i < quante; ++i) {
        // The first number goes out exactly as typed and the following ones are filled to five
        // digits: "00001" for three lines gives 00001, 00002, 00003, while "7" gives 7, 00008,
        // 00009.
        numeri << corrente;
        ++n;
        corrente = RiempiSinZero(QString::number(n), 5);
    }
    return true;
}

QByteArray File(const Testata& t, const QString& direzione, const QString& primaRiga,
                const std::vector<Movimento>& movimenti)
{
    QStringList numeri;
    // An empty array stands for a first row that is not a number; ExpRettInv tests it beforehand
    // with the same function. No movements is not a failure: the result is then the header line
    // alone.
    if (!NumeriRiga(primaRiga, int(movimenti.size()), numeri)) return QByteArray();
    QString testo = Colonne().join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (size_t i = 0; i < movimenti.size(); ++i)
        testo += Riga(t, direzione, numeri[qsizetype(i)], movimenti[i]) + QStringLiteral("\r\n");
    // Latin-1 is the encoder unless Qt resolves the second name. The two agree except for the
    // bytes 0x80 to 0x9F, where Windows-1252 has characters such as the euro sign.
    auto codifica = QStringEncoder(QStringConverter::Latin1);
    if (auto cp = QStringConverter::encodingForName("windows-1252")) codifica = QStringEncoder(*cp);
    return codifica(testo);
}

} // namespace export_sigla

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;

TExpInvSiglaForm::TExpInvSiglaForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TExpInvSiglaForm"));
    CodiceProgetto = 200;
    CodiceSituazione = 23;
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int riga = 0;
    // Lays out one row: a button that moves the focus to its field, the field, and on request a
    // further field for the description. The member pointers come by reference and are set here,
    // so nothing may use them before their call; `riga` advances at the end of each call.
    auto coppia = [&](const QString& testo, const char* nomeB, const char* nomeE, QPushButton*& b, QLineEdit*& e,
                      QLineEdit** statico = nullptr, const char* nomeS = nullptr) {
        b = finestra_elaborazione::Pulsante(this, testo, nomeB);
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nomeE));
        e->setMinimumWidth(240);
        g->addWidget(b, riga, 0);
        g->addWidget(e, riga, 1);
        if (statico) {
            *statico = finestra_elaborazione::CampoStatico(this, nomeS);
            (*statico)->setMinimumWidth(220);
            g->addWidget(*statico, riga, 2);
        }
        connect(b, &QPushButton::clicked, e, [e] { e->setFocus(); });
        ++riga;
    };
    coppia(QStringLiteral("Causale inv -"), "ButtonCauInvDec", "EditCauInvDec", ButtonCauInvDec, EditCauInvDec,
           &StaticCauInvDec, "StaticCauInvDec");
    coppia(QStringLiteral("Causale inv +"), "ButtonCauInvInc", "EditCauInvInc", ButtonCauInvInc, EditCauInvInc,
           &StaticCauInvInc, "StaticCauInvInc");
    coppia(QStringLiteral("Titolo operazioni inv -"), "ButtonTitoloInvDec", "EditTitoloInvDec", ButtonTitoloInvDec,
           EditTitoloInvDec);
    coppia(QStringLiteral("Titolo operazioni inv +"), "ButtonTitoloInvInc", "EditTitoloInvInc", ButtonTitoloInvInc,
           EditTitoloInvInc);
    coppia(QStringLiteral("Esercizio"), "ButtonEsercizio", "EditEsercizio", ButtonEsercizio, EditEsercizio);
    coppia(QStringLiteral("Data Operazione"), "ButtonData", "EditData", ButtonData, EditData);
    // The call above has already advanced `riga`, so the hint goes one row back: the date is on
    // row 5, `riga` is 6, and column 2 is free there.
    g->addWidget(new QLabel(QStringLiteral("Formato data: AAAAMMGG"), this), riga - 1, 2);
    coppia(QStringLiteral("Numero Operazione"), "ButtonOperazione", "EditOperazione", ButtonOperazione, EditOperazione);
    coppia(QStringLiteral("Riga di partenza Operazione"), "ButtonRiga", "EditRiga", ButtonRiga, EditRiga);
    v->addLayout(g);
    // Filled in before textChanged is connected below, so these defaults start no timer.
    EditEsercizio->setText(QStringLiteral("2011"));
    EditData->setText(QStringLiteral("20111231"));
    EditRiga->setText(QStringLiteral("00001"));

    auto* h = new QHBoxLayout;
    ButtonExpRettInvInc = finestra_elaborazione::Pulsante(this, QStringLiteral("Exp. Rett. Inv +"), "ButtonExpRettInvInc");
    ButtonExpRettInvDec = finestra_elaborazione::Pulsante(this, QStringLiteral("Exp. Rett. Inv -"), "ButtonExpRettInvDec");
    ButtonOk = finestra_elaborazione::Pulsante(this, QStringLiteral("Ok"), "ButtonOk");
    ButtonOk->setDefault(true);
    ButtonCancel = finestra_elaborazione::Pulsante(this, QStringLiteral("Cancel"), "ButtonCancel");
    h->addWidget(ButtonExpRettInvInc);
    h->addWidget(ButtonExpRettInvDec);
    h->addStretch(1);
    h->addWidget(ButtonOk);
    h->addWidget(ButtonCancel);
    v->addLayout(h);

    // Starting a running timer restarts it, so the description is queried once, 400 ms after the
    // last key, and not for every character of the code.
    for (QTimer* t : {&TimerCauInvDec, &TimerCauInvInc}) {
        t->setInterval(400);
        t->setSingleShot(true);
    }
    auto decremento = [this] {
        // Cleared at once, without waiting for the timer, so the description of the former code
        // does not stand beside a new one.
        StaticCauInvDec->clear();
        TimerCauInvDec.start();
    };
    for (QLineEdit* e : {EditCauInvDec, EditEsercizio, EditData, EditOperazione, EditRiga})
        connect(e, &QLineEdit::textChanged, this, decremento);
    connect(EditCauInvInc, &QLineEdit::textChanged, this, [this] {
        StaticCauInvInc->clear();
        TimerCauInvInc.start();
    });
    connect(&TimerCauInvDec, &QTimer::timeout, this, plat::guarded([this] {
        const QString c = EditCauInvDec->text().trimmed();
        StaticCauInvDec->setText(c.isEmpty() ? QString() : DecodificaCausale(c));
    }, this));
    connect(&TimerCauInvInc, &QTimer::timeout, this, plat::guarded([this] {
        const QString c = EditCauInvInc->text().trimmed();
        StaticCauInvInc->setText(c.isEmpty() ? QString() : DecodificaCausale(c));
    }, this));
    connect(ButtonExpRettInvInc, &QPushButton::clicked, this, plat::guarded([this] { ExpRettInv(QStringLiteral("IN+")); }, this));
    connect(ButtonExpRettInvDec, &QPushButton::clicked, this, plat::guarded([this] { ExpRettInv(QStringLiteral("IN-")); }, this));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonCancel, &QPushButton::clicked, this, plat::guarded([this] { ButtonCancelClick(); }, this));
    // Ok stores the causals and titles; the export files only read.
    ComandiScrittura({ButtonOk});

    // A replaceable function, so a caller can supply the path without a dialog. cartella_ keeps
    // the folder of the last file chosen: after saving in /tmp/exp the next proposal is
    // /tmp/exp/Inv-.csv. Cancelling returns an empty string and leaves the folder alone.
    DialogSalva = [this](const QString& titolo, const QString& nome) {
        const QString inizio = cartella_.isEmpty() ? nome : cartella_ + QLatin1Char('/') + nome;
        const QString scelto = QFileDialog::getSaveFileName(this, titolo, inizio, QStringLiteral("*.csv"));
        if (!scelto.isEmpty()) cartella_ = QFileInfo(scelto).absolutePath();
        return scelto;
    };
    // Comes last because it writes into the fields made above. With the signals connected by now,
    // loading a stored causal also starts its timer, which fetches the description.
    Inizializzazione();
}

TDataModuleWarf* TExpInvSiglaForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TExpInvSiglaForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Export inventario per Sigla"));
    TDataModuleWarf* dm = DM();
    // These four names are the ones ButtonOkClick stores under; a name changed on one side only
    // would lose the setting.
    EditCauInvDec->setText(dm->ValoreTabX(QStringLiteral("CauInvDec"), false));
    EditTitoloInvDec->setText(dm->ValoreTabX(QStringLiteral("TitoloOperazioniDec"), false));
    EditCauInvInc->setText(dm->ValoreTabX(QStringLiteral("CauInvInc"), false));
    EditTitoloInvInc->setText(dm->ValoreTabX(QStringLiteral("TitoloOperazioniInc"), false));
}

// Returns an empty string for a code that CAUMAG1 does not hold, so the field beside it simply
// stays blank. The caller keeps empty codes away from the query.
QString TExpInvSiglaForm::DecodificaCausale(const QString& codice)
{
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s, QStringLiteral("SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C"), {{QStringLiteral("C"), codice}});
    s.execQuery();
    // The text is taken out before the statement is closed.
    const QString d = s.eof() ? QString() : s.field(0).asString();
    s.close();
    return d;
}

void TExpInvSiglaForm::ExpRettInv(const QString& direzione)
{
    const bool piu = direzione == QLatin1String("IN+");
    if (EditOperazione->text().isEmpty()) {
        avviso(QStringLiteral("Devi settare il numero operazione"), this);
        EditOperazione->setFocus();
        return;
    }
    const QString causale = (piu ? EditCauInvInc : EditCauInvDec)->text();
    if (causale.isEmpty()) {
        avviso(piu ? QStringLiteral("Specificare la causale inv +") : QStringLiteral("Specificare la causale inv -"), this);
        (piu ? EditCauInvInc : EditCauInvDec)->setFocus();
        return;
    }
    // Emptied fields get the constructor's defaults, written into the window so that the user sees
    // what is exported. This comes before the checks, which therefore judge the values really
    // used.
    if (EditEsercizio->text().isEmpty()) EditEsercizio->setText(QStringLiteral("2011"));
    if (EditData->text().isEmpty()) EditData->setText(QStringLiteral("20111231"));
    if (EditRiga->text().isEmpty()) EditRiga->setText(QStringLiteral("00001"));
    // The year and the date go as they are into every line the accounting
    // program reads: a year of four digits, a day of the calendar.
    static const QRegularExpression anno(QStringLiteral("^[0-9]{4}$"));
    if (!anno.match(EditEsercizio->text()).hasMatch()) {
        avviso(QStringLiteral("Specificare un esercizio di quattro cifre"), this);
        EditEsercizio->setFocus();
        return;
    }
    // The length alone is not enough: "20110230" has eight digits but is no day of the calendar.
    if (EditData->text().size() != 8 || !QDate::fromString(EditData->text(), QStringLiteral("yyyyMMdd")).isValid()) {
        avviso(QStringLiteral("Specificare una data operazione valida nel formato AAAAMMGG"), this);
        EditData->setFocus();
        return;
    }
    // The next row numbers are counted on from the first: one that is not
    // a number is refused before any file exists.
    QStringList prova;
    if (!export_sigla::NumeriRiga(EditRiga->text(), 1, prova)) {
        avviso(QStringLiteral("Specificare una riga di partenza numerica"), this);
        EditRiga->setFocus();
        return;
    }
    // Asked only when every field has passed, and before the database is read; a cancelled dialog
    // leaves no file behind.
    const QString percorso = DialogSalva(piu ? QStringLiteral("Export file Inv +") : QStringLiteral("Export file Inv -"),
                                         piu ? QStringLiteral("Inv+.csv") : QStringLiteral("Inv-.csv"));
    if (percorso.isEmpty()) return;

    std::vector<export_sigla::Movimento> movimenti;
    {
        TTabXForm* ctx = Contesto();
        // A transaction of its own, committed before the file is written: the inner block keeps it
        // from staying open during the disk work.
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        const QString titolo = (piu ? EditTitoloInvInc : EditTitoloInvDec)->text();
        ParametriSql p{{QStringLiteral("CAU"), causale}};
        QString sql = QStringLiteral("SELECT CODICEARTICOLO, QUANTITA FROM MOVMAG WHERE CAUSALE = :CAU");
        // An empty title adds no condition, so all movements of the causal are taken; otherwise
        // the operation name has to match as well. Clause and parameter are added together to keep
        // the two in step.
        if (!titolo.isEmpty()) {
            sql += QStringLiteral(" AND NOMEOPERAZIONE = :NOME");
            p.emplace_back(QStringLiteral("NOME"), titolo);
        }
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        while (!s.eof()) {
            movimenti.push_back({s.field(0).asString(), s.field(1).asFloat()});
            s.next();
        }
        s.close();
        tr.commit();
    }
    // Testata is filled by position in the order year, date, operation number. All are QString, so
    // a swapped pair would compile and end up under the wrong columns.
    const QByteArray testo = export_sigla::File({EditEsercizio->text(), EditData->text(), EditOperazione->text()},
                                                direzione, EditRiga->text(), movimenti);
    QFile f(percorso);
    // An existing file is replaced. The write is tried only once the file is open, and fewer bytes
    // written than asked counts as a failure too; the window then stays open for another attempt.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size()) {
        errore(QStringLiteral("Impossibile scrivere il file ") + percorso + QStringLiteral(": ") + f.errorString() +
                   QStringLiteral(". Verificare la cartella e i permessi e riprovare."),
               this);
        return;
    }
    f.close();
}

void TExpInvSiglaForm::ButtonOkClick()
{
    // Asked here as well, so a call that does not come from the button is refused too.
    if (!ModificaConsentita()) return;
    TDataModuleWarf* dm = DM();
    // The && chain stops at the first setting that cannot be stored, and the later ones are not
    // attempted. The window closes only when all four went through.
    const bool ok = dm->SettaValoreTabX(QStringLiteral("CauInvDec"), EditCauInvDec->text(), false) &&
                    dm->SettaValoreTabX(QStringLiteral("TitoloOperazioniDec"), EditTitoloInvDec->text(), false) &&
                    dm->SettaValoreTabX(QStringLiteral("CauInvInc"), EditCauInvInc->text(), false) &&
                    dm->SettaValoreTabX(QStringLiteral("TitoloOperazioniInc"), EditTitoloInvInc->text(), false);
    if (!ok) {
        errore(QStringLiteral("Errore interno durante il salvataggio delle impostazioni: riprovare."), this);
        return;
    }
    close();
}

void TExpInvSiglaForm::ButtonCancelClick() { close(); }

} // namespace warf
