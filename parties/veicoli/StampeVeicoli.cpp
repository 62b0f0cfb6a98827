// The vehicle's card and key tag, and the dialog that chooses between them.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/StZynStampa.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/util/Testo.h"
#include "parties/veicoli/DMAutoM.h"
#include "parties/veicoli/StCliVeicEticForm.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// The columns of a query (opened) as fields of the print, under the prefix.
void aggiungiCampi(TStZynListaTipiDati& campi, plat::Query& q, const QString& prefisso)
{
    // This runs over the columns, not the rows, so an empty result still declares its fields.
    for (int i = 0; i < q.fieldCount(); ++i) {
        plat::Field* f = q.field(i);
        const std::uint8_t tipo = TipoCampoZyn(f->dataType());
        // Only type 1 carries the column's size; the others are declared with length 0.
        campi.Aggiungi(prefisso + f->fieldName(), tipo, tipo == 1 ? std::int16_t(f->size()) : std::int16_t(0));
    }
}
} // namespace

void TDataModuleAutoM::SceltaStampaVeicolo(const QString& CodiceVeicolo, QWidget* parent)
{
    TStCliVeicEticForm f(parent);
    // The modal result is not needed: Scelta starts at 0 and changes only when a button is
    // clicked, so closing the window prints nothing.
    f.showModal();
    switch (f.Scelta) {
    case 1: StampaSchedaVeicoli(CodiceVeicolo, f.CheckEditaReport->isChecked()); break;
    case 2: StampaPortaChiavi(CodiceVeicolo); break;
    case 3:
        // The edit tick is not consulted for the combined choice, and the key tag follows even
        // when the card was not printed.
        StampaSchedaVeicoli(CodiceVeicolo, false);
        StampaPortaChiavi(CodiceVeicolo);
        break;
    default: break;
    }
}

bool TDataModuleAutoM::StampaSchedaVeicoli(const QString& CodiceVeicolo, bool EditaReport)
{
    TTabXForm* ctx = Contesto();
    TStZynStampa st;
    st.Parametri.Report = plat::withTrailingSeparator(ctx->GetV(QStringLiteral("BinDir"))) + QStringLiteral("Report/VEICOLI.lst");
    st.Parametri.Modalita = 1;
    st.Parametri.DirectoryTemp = ctx->GetV(QStringLiteral("TabTempDir"));
    st.Parametri.MostraPrintDialog = false;
    st.Parametri.MostraProgressBar = true;
    st.Parametri.TitoloStampa = QStringLiteral("Stampa");
    st.Azione = EditaReport ? 4 : 3;
    // Everything that touches the database happens inside this block; an exception from it becomes
    // a message and a false result, and no print is started.
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query veicolo(&ctx->IBDatabase1, tr.get());
        veicolo.setSql(QStringLiteral("SELECT * FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"));
        veicolo.setParam(QStringLiteral("CODICE"), CodiceVeicolo);
        veicolo.open();
        plat::Query cliente(&ctx->IBDatabase1, tr.get());
        cliente.setSql(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = :CODICE"));
        // With no vehicle row there is no owner code to read, so NULL is bound; it equals nothing,
        // and the owner query comes back empty but with its columns known.
        cliente.setParam(QStringLiteral("CODICE"),
                         veicolo.isEmpty() ? QVariant() : veicolo.fieldByName(QStringLiteral("CODICECLIENTE")).value());
        cliente.open();
        // The order of these declarations fixes the index of each value set below: first the
        // vehicle's columns, then the owner's, then the two of ORDLAV.
        aggiungiCampi(st.DatiTestata, veicolo, QStringLiteral("VEICOLI."));
        aggiungiCampi(st.DatiTestata, cliente, QStringLiteral("CLIENTI."));
        st.DatiTestata.Aggiungi(QStringLiteral("ORDLAV.CODICE"), 1, 10);
        st.DatiTestata.Aggiungi(QStringLiteral("ORDLAV.DATA"), 9, 0);
        st.DatiRighe.Aggiungi(QStringLiteral("DESCRIZIONE"), 1, 1);
        TStZynTestata& t = st.NuovaTestata();
        int i = 0;
        for (plat::Query* q : {&veicolo, &cliente}) {
            // The index runs on across both queries and advances even when one is empty, which
            // keeps values and declarations aligned. With the 30 vehicle columns of the schema,
            // the first owner field is Voce(30). The ORDLAV fields come after the loop's range and
            // get no value here.
            for (int c = 0; c < q->fieldCount(); ++c, ++i)
                if (!q->isEmpty()) t.Voce(i).CaricaDaCampo(*q->field(c));
        }
        // The card has no detail lines of its own; a single row holding a blank fills the one
        // declared row field.
        st.NuovaRiga()->Voce(0).ImpostaTesto(QStringLiteral(" "));
        veicolo.close();
        cliente.close();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore durante la stampa:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    // By now the queries and the read transaction are gone, so the print has to work from what was
    // loaded into st.
    return st.EseguiConMessaggio();
}

QString TDataModuleAutoM::TestoEtichettaVeicolo(const QString& Modello, const QString& Marca,
                                                const QString& ModelloVeicolo, const QString& RagSoc,
                                                const QString& Targa)
{
    QString ragSoc1, ragSoc2;
    // The first call returns the position from which the second one goes on, so the two lines
    // share the name without repeating any of it.
    const int n = EstraiRiga(RagSoc, ragSoc1, 1, 15);
    EstraiRiga(RagSoc, ragSoc2, n, 15);
    QString t = Modello;
    t.replace(QStringLiteral("<MARCA>"), Marca.left(15));
    t.replace(QStringLiteral("<MODELLO>"), ModelloVeicolo.left(15));
    t.replace(QStringLiteral("<RAGSOC1>"), ragSoc1);
    t.replace(QStringLiteral("<RAGSOC2>"), ragSoc2);
    t.replace(QStringLiteral("<TARGA>"), Targa.left(15));
    // "\r\n" must be the first alternative, or a Windows line end would count as two breaks and
    // add a blank line after every row.
    QStringList righe = t.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A template ending in a line break yields an empty last piece. Dropping it means "A\nB" and
    // "A\nB\n" both come out as "A\r\nB\r\n".
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    QString r;
    for (const QString& riga : righe) r += riga + QStringLiteral("\r\n");
    return r;
}

bool TDataModuleAutoM::StampaPortaChiavi(const QString& CodiceVeicolo)
{
    TTabXForm* ctx = Contesto();
    // Cleared before any check, so after a failure or a job sent to a printer the field does not
    // still name an older file.
    UltimoFileEtichetta.clear();
    // The destination is settled before the database is read, so a missing setting is reported at
    // once.
    const bool suFile = ctx->ValoreTabX(QStringLiteral("StampaSuFileEticVeic"), false) == QLatin1String("1");
    QString cartella, stampante;
    if (suFile) {
        cartella = ctx->ValoreTabX(QStringLiteral("PercorsoFileEticVeic"), false).trimmed();
        if (cartella.isEmpty()) {
            avviso(QStringLiteral("Impostare il percorso da usare per la stampa su file delle etichette"));
            return false;
        }
        if (!QFileInfo(plat::toLocalPath(cartella)).isDir()) {
            avviso(QStringLiteral("Il percorso \"") + cartella +
                   QStringLiteral("\" impostato per la stampa su file delle etichette non esiste"));
            return false;
        }
    } else {
        stampante = ctx->ValoreTabX(QStringLiteral("StampanteEticVeic"), false).trimmed();
        if (stampante.isEmpty()) {
            avviso(QStringLiteral("Impostare la stampante da usare per le etichette"));
            return false;
        }
    }
    QString marca, modello, ragSoc, targa;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT MARCA, MODELLO, RAGSOC, TARGA FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), CodiceVeicolo);
        s.execQuery();
        // When the vehicle is not found the four texts stay empty, and the tag is still produced
        // with blanks in their place.
        if (!s.eof()) {
            marca = s.field(0).asString();
            modello = s.field(1).asString();
            ragSoc = s.field(2).asString();
            targa = s.field(3).asString();
        }
        s.close();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore durante la stampa:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    const QString modelloFile = PercorsoModelloEtichettaIn(ctx->GetV(QStringLiteral("BinDir")), QStringLiteral("EticVeic.TXT"));
    QFile f(modelloFile);
    // Opened only to learn whether the template can be read and, if not, to show the system's
    // reason; CaricaModello is then given the path, not this open file.
    if (!f.open(QIODevice::ReadOnly)) {
        errore(QStringLiteral("Impossibile aprire il file \"") + modelloFile + QStringLiteral("\": ") + f.errorString());
        return false;
    }
    f.close();
    TStampaTermica etichetta;
    etichetta.CaricaModello(modelloFile);
    const QString testo = TestoEtichettaVeicolo(etichetta.Modello, marca, modello, ragSoc, targa);
    if (suFile) {
        // The name is the local time down to the millisecond, so tags written one after another
        // get separate files: 14/03/2025 at 09:05:07.042 gives "20250314090507042.txt".
        const QString nome = plat::withTrailingSeparator(plat::toLocalPath(cartella)) +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                             QStringLiteral(".txt");
        QFile out(nome);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(testo.toUtf8()) < 0) {
            errore(QStringLiteral("Impossibile scrivere il file \"") + nome + QStringLiteral("\": ") + out.errorString());
            return false;
        }
        out.close();
        // Set only once the write has been accepted, so a non-empty value means a tag was written
        // by the latest call.
        UltimoFileEtichetta = nome;
        return true;
    }
    // The job goes to the named printer: the user's default stays as it is.
    etichetta.Stampante = stampante;
    QString motivo;
    if (!etichetta.StampaTesto(testo, motivo)) {
        // The reason is appended only when StampaTesto supplied one, so the message does not end
        // in blank lines.
        errore(QStringLiteral("La stampante selezionata\r") + stampante + QStringLiteral("\rnon supporta i comandi Escape") +
               (motivo.isEmpty() ? QString() : QStringLiteral("\r\r") + motivo));
        return false;
    }
    return true;
}

} // namespace warf
