// The invoice list frame on the document archive, in both modes: the lines
// a user may choose, the type filter of the mode, the list's SELECT with
// its values bound, and the decoders of the current invoice.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ListaDocumenti.h"

using namespace warf;

namespace {

class ListaFatture : public testing_support::ListaDocumenti<TFrameFattureEdit1> {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ListaDocumenti::SetUp();
        lineeFatture();
    }
    // The frame of the mode on the user's context; `linea` is the data
    // module's current line of the mode.
    TFrameFattureEdit1& apri(bool acquisto, const QString& linea, int chi = 0)
    {
        return apriFrame(chi, [&](TFrameFattureEdit1& f, TDataModuleLert& d) {
            f.Acquisto = acquisto;
            (acquisto ? d.UltimaLineaFTCar : d.UltimaLineaFT) = linea;
        });
    }
    static QStringList ids(std::initializer_list<qint64> l)
    {
        QStringList s;
        for (qint64 i : l) s << QString::number(i);
        return s;
    }
    // The statement the frame composes now.
    QString istruzione(TFrameFattureEdit1& f)
    {
        QStringList sql;
        ParametriSql parametri;
        f.SQLSelectColonne(sql, parametri);
        return sql.join(QLatin1Char('\n'));
    }

    plat::ScriptedMessages messaggi;
};

// ---------------------------------------------------------------- lines and types

TEST_F(ListaFatture, LinesOfTheModeWithTheEmptyItemOnlyForUsersBarredFromNone)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FT2', 'FT', 'FTV')");
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('FT2', '%1')").arg(secondoUtente));
    const qint64 a = testataFattura(false);
    const qint64 b = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET LINEA = 'FT2' WHERE ID = %1").arg(b));
    const qint64 car = testataFattura(true);

    struct Caso {
        bool acquisto;
        int chi;
        const char* linea;
        QStringList voci;
        QStringList elencati;
    };
    const Caso casi[] = {
        // The empty item lists every line's invoices and offers no type.
        {false, 0, "", {"", "FT1", "FT2"}, ids({a, b})},
        {false, 0, "FT1", {"", "FT1", "FT2"}, ids({a})},
        // A user barred from FT2 gets no empty item: with the remembered
        // line not offered none is current, and FT2's invoices stay hidden.
        {false, 2, "FT2", {"FT1"}, ids({a})},
        {true, 0, "FCAR1", {"", "FCAR1"}, ids({car})},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.linea);
        TFrameFattureEdit1& f = apri(c.acquisto, QString::fromLatin1(c.linea), c.chi == 2 ? secondoUtente : 0);
        EXPECT_EQ(voci(f.ComboLinea), c.voci);
        EXPECT_EQ(f.ComboLinea->currentText(), c.chi == 2 ? QString() : QString::fromLatin1(c.linea));
        EXPECT_EQ(elencati(), c.elencati);
        EXPECT_EQ(f.ComboTipoDoc->count() == 0, QString::fromLatin1(c.linea).isEmpty() || c.chi == 2);
    }
}

// The list's statement is composed again at every opening from what the
// frame is at that moment: the same mode gives the same text, the other
// mode its own header table throughout, the vehicles switched on their
// columns.
TEST_F(ListaFatture, TheListsStatementFollowsTheModeAndTheVehiclesOfTheMoment)
{
    TFrameFattureEdit1& f = apri(false, "FT1");
    const QString vendita = istruzione(f);
    ASSERT_TRUE(vendita.contains(QStringLiteral("FATTURE.ID,")));
    EXPECT_EQ(istruzione(f), vendita);
    f.Acquisto = true;
    const QString acquisto = istruzione(f);
    EXPECT_TRUE(acquisto.contains(QStringLiteral("FATTURECAR.ID,")));
    EXPECT_FALSE(acquisto.contains(QRegularExpression(QStringLiteral("\\bFATTURE\\.")))) << acquisto.toStdString();
    f.Acquisto = false;
    EXPECT_EQ(istruzione(f), vendita);
    EXPECT_FALSE(vendita.contains(QStringLiteral("CODICEVEICOLO")));
    f.GestioneVeicoli = true;
    EXPECT_TRUE(istruzione(f).contains(QStringLiteral("FATTURE.CODICEVEICOLO,")));
}

TEST_F(ListaFatture, TheChosenTypeIsTheModesOwn)
{
    const qint64 fattura = testataFattura(false);
    const qint64 nota = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = 'NCV' WHERE ID = %1").arg(nota));
    TFrameFattureEdit1& f = apri(false, "FT1");
    EXPECT_EQ(voci(f.ComboTipoDoc), (QStringList{"", "FTV", "NCV"}));
    f.ComboTipoDoc->setCurrentIndex(f.ComboTipoDoc->findText("NCV"));
    f.ComboTipoDocSelect();
    EXPECT_EQ(dm->TipoDocFT, QStringLiteral("NCV"));
    EXPECT_EQ(f.LabelTipoDoc->text(), QStringLiteral("Nota di credito"));
    EXPECT_EQ(elencati(), ids({nota}));
    // Another line's types start with none chosen.
    f.ComboLinea->setCurrentIndex(0);
    f.ComboLineaSelect();
    EXPECT_EQ(elencati(), ids({fattura, nota}));

    // In purchase mode the type is kept for purchases only: transport
    // notes and sales invoices keep theirs.
    TFrameFattureEdit1& g = apri(true, "FCAR1");
    dm->TipoDocFT = QStringLiteral("NCV");
    const QString ddt = dm->TipoDocCorrente;
    g.ComboTipoDoc->setCurrentIndex(g.ComboTipoDoc->findText("FTA"));
    g.ComboTipoDocSelect();
    EXPECT_EQ(dm->TipoDocFTCar, QStringLiteral("FTA"));
    EXPECT_EQ(dm->TipoDocFT, QStringLiteral("NCV"));
    EXPECT_EQ(dm->TipoDocCorrente, ddt);
}

// ---------------------------------------------------------------- the list's SELECT

TEST_F(ListaFatture, PurchaseModeListsPurchaseInvoicesAndNeverTheSalesTable)
{
    const qint64 car = testataFattura(true);
    testataFattura(false);
    TFrameFattureEdit1& f = apri(true, "FCAR1");
    EXPECT_EQ(elencati(), ids({car}));
    EXPECT_EQ(f.TabellaTestata, QStringLiteral("FATTURECAR"));
    EXPECT_EQ(f.TabellaRighe, QStringLiteral("RIGHEFATTURECAR"));
    EXPECT_EQ(f.EditCodiceCliente->dataField(), QStringLiteral("CODICEFORNITORE"));
    EXPECT_EQ(f.EditCodiceCliente->text(), QStringLiteral("2000"));
    EXPECT_EQ(lista->fieldByName(QStringLiteral("RAGSOC")).asString(), QStringLiteral("Fornitori Srl"));
    EXPECT_FALSE(f.PanelDatiRegistrazione->isHidden());
    EXPECT_EQ(f.ButtonCodiceCliente->text(), QStringLiteral("Fornitore"));
    const QString s = istruzione(f);
    EXPECT_FALSE(s.contains(QStringLiteral("FATTURE.")) || s.contains(QStringLiteral("FATTURE ")));
    EXPECT_FALSE(s.contains(QStringLiteral("STATUSGENINVFTELETTRONICA")));
    EXPECT_FALSE(s.contains(QStringLiteral("ORDER BY")));
}

TEST_F(ListaFatture, LineAndTypeWithQuotesAreBoundNotWrittenIntoTheStatement)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('F''X', 'FT', 'T''1')");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
        "VALUES ('T''1', 'F''X', 'Con apice', 'C', '1')");
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET LINEA = 'F''X', TIPODOCUMENTO = 'T''1' WHERE ID = %1").arg(id));
    testataFattura(false, "0002");

    TFrameFattureEdit1& f = apri(false, "F'X");
    EXPECT_EQ(elencati(), ids({id}));
    f.ComboTipoDoc->setCurrentIndex(f.ComboTipoDoc->findText("T'1"));
    f.ComboTipoDocSelect();
    EXPECT_EQ(elencati(), ids({id}));
    EXPECT_EQ(f.LabelTipoDoc->text(), QStringLiteral("Con apice"));
    EXPECT_FALSE(istruzione(f).contains(QLatin1Char('\'')));
}

// ---------------------------------------------------------------- decoders

TEST_F(ListaFatture, DecodersOfTheCurrentInvoice)
{
    // The holder of customer 1500 is blocked; 1000 has a notice of its own.
    sql("UPDATE CLIENTI SET SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'Solo contanti', PI = '', PIESTERA = 'DE123', "
        "CF = 'RSSMRA' WHERE CODICE = '1000'");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, FATTURANOTACREDITO) "
        "VALUES ('FTS', 'FT1', 'Semplificata', 'C', '1', 'TD07')");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, FATTURANOTACREDITO) "
        "VALUES ('FTR', 'FT1', 'Reverse', 'C', '1', 'TD22')");
    sql("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('AG1', 'Agente Uno')");
    const QColor rosso(Qt::red), verde(0, 128, 0), blu(Qt::blue);
    struct Caso {
        const char* nome;
        const char* stato;   // STATUSGENINVFTELETTRONICA, nullptr: NULL
        QDate data;
        const char* inizio;  // FTE_DataInizio, nullptr: none
        const char* cliente;
        const char* tipo;
        const char* testoStato;
        QColor colore;
        const char* segnalazione;
        const char* pi;
        bool semplificata, cedente;
        const char* regime;  // TD22's regime label, nullptr: panel hidden
    };
    const Caso casi[] = {
        // On the start date itself the state is shown.
        {"errore", "XML_ERRORE_GEN", QDate(2024, 1, 1), "01/01/2024", "1000", "FTV",
         "Fattura elettronica non generata a causa di un errore", rosso, "Segnalazione: Solo contanti", "DE123", false,
         false, nullptr},
        {"prima dell'inizio", "XML_ERRORE_GEN", QDate(2023, 12, 31), "01/01/2024", "1000", "FTV", "", QColor(),
         "Segnalazione: Solo contanti", "DE123", false, false, nullptr},
        {"inizio non valido", nullptr, QDate(2020, 1, 1), "2024-01-01", "1500", "FTS", "Fattura elettronica da generare",
         blu, "Cliente bloccato", "", true, false, nullptr},
        {"consegnata", "FT_CONSEGNATA", QDate(2024, 7, 1), nullptr, "1500", "FTR", "Fattura elettronica consegnata", verde,
         "Cliente bloccato", "", false, true, "Da assegnare"},
        {"sconosciuto", "ALTRO", QDate(2024, 7, 1), nullptr, "1000", "FTV", "", QColor(), "Segnalazione: Solo contanti",
         "DE123", false, false, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM TABX WHERE NOME = 'FTE_DataInizio'");
        if (c.inizio) impostazione("FTE_DataInizio", QString::fromLatin1(c.inizio));
        const qint64 id = testataFattura(false, "0001", c.data);
        sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = %1, CODICECLIENTE = '%2', "
                           "TIPODOCUMENTO = '%3', CEDENTE_PREST_DIVERSO = '2000', CODICEAGENTE = 'AG1' WHERE ID = %4")
                .arg(c.stato ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.stato)) : QStringLiteral("NULL"),
                     QString::fromLatin1(c.cliente), QString::fromLatin1(c.tipo))
                .arg(id));
        TFrameFattureEdit1& f = apri(false, "FT1");
        // The list opens on its only invoice: its state follows the start
        // date from the first row on.
        EXPECT_EQ(f.LabelInfoFTElettronica->text(), QString::fromUtf8(c.testoStato));
        vaiA(id);
        f.TimerCodiceClienteTimer();
        EXPECT_EQ(f.LabelInfoFTElettronica->text(), QString::fromUtf8(c.testoStato));
        if (c.colore.isValid()) EXPECT_EQ(f.LabelInfoFTElettronica->palette().color(QPalette::WindowText), c.colore);
        EXPECT_EQ(f.LabelSegnalazione->text(), QString::fromLatin1(c.segnalazione));
        EXPECT_EQ(f.StaticPI->text(), QString::fromLatin1(c.pi));
        EXPECT_EQ(f.StaticAgente->text(), QStringLiteral("Agente Uno"));
        EXPECT_EQ(f.LabelFTElSemplificata->isVisibleTo(&f), c.semplificata);
        EXPECT_EQ(f.PanelCedentePrestDiverso->isHidden(), !c.cedente);
        EXPECT_EQ(f.PanelOpzionale->isHidden(), c.cedente);
        if (c.cedente) {
            // Made when the type first shows it, the panel holds the invoice's
            // seller and decodes it.
            EXPECT_EQ(f.EditCedentePrestDiverso->text(), QStringLiteral("2000"));
            f.TimerCedentePrestDiversoTimer();
            EXPECT_EQ(f.StaticCedentePrestDiverso->text(), QStringLiteral("Fornitori Srl"));
        }
        EXPECT_EQ(f.PanelTipoRegImpostaADebito->isHidden(), c.regime == nullptr);
        if (c.regime) EXPECT_EQ(f.StaticTipoRegImpostaADebito->text(), QString::fromLatin1(c.regime));
        sql(QStringLiteral("DELETE FROM FATTURE WHERE ID = %1").arg(id));
    }
}

// The switches the current invoice's fields set follow the list as it
// moves from one invoice to another and back: the agent's name, the net to
// pay with a withholding, the journal entry's button with an entry.
TEST_F(ListaFatture, TheSwitchesFollowTheInvoiceTheListStandsOn)
{
    sql("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('AG1', 'Agente Uno')");
    const qint64 con = testataFattura(false);
    const qint64 senza = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET CODICEAGENTE = 'AG1', RITACC = 10, IDPNOTA = 7 WHERE ID = %1").arg(con));
    TFrameFattureEdit1& f = apri(false, "FT1");
    for (const qint64 id : {con, senza, con, senza}) {
        SCOPED_TRACE(id);
        vaiA(id);
        const bool tutto = id == con;
        EXPECT_EQ(f.StaticAgente->text(), tutto ? QStringLiteral("Agente Uno") : QString());
        EXPECT_EQ(f.ButtonTotNettoDaPagare->isVisibleTo(&f), tutto);
        EXPECT_EQ(f.EditTotNettoDaPagare->isVisibleTo(&f), tutto);
        EXPECT_EQ(f.ButtonPrimaNota->isEnabled(), tutto);
    }
}

TEST_F(ListaFatture, ThePurchaseModeDecodesTheSupplierWithoutNotices)
{
    sql("UPDATE FORNITO SET PI = '01234567890', CF = 'FRNSRL' WHERE CODICE = '2000'");
    testataFattura(true);
    TFrameFattureEdit1& f = apri(true, "FCAR1");
    f.TimerCodiceClienteTimer();
    EXPECT_EQ(f.StaticRagSoc->text(), QStringLiteral("Fornitori Srl"));
    EXPECT_EQ(f.StaticPI->text(), QStringLiteral("01234567890"));
    EXPECT_EQ(f.StaticCF->text(), QStringLiteral("FRNSRL"));
    EXPECT_EQ(f.LabelSegnalazione->text(), QString());
    // The electronic-invoice state is a sales matter.
    EXPECT_EQ(f.LabelInfoFTElettronica->text(), QString());
}

} // namespace

// ---------------------------------------------------------------- bound controls

// Every control bound to the list shows what the current invoice holds after
// each change the list makes: its opening, a move, a field set by code and
// given up, another user's change read by the list opened again, the list
// opened again on the same invoice (the customer's decoder then runs again,
// as it reads the customer anew) and the list closed.
TEST_F(ListaFatture, TheBoundControlsShowTheInvoiceAfterEveryChangeOfTheList)
{
    const qint64 a = testataFattura(false);
    const qint64 b = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET BANCA = 'Torino', NOTE = 'Prima nota', CODICECLIENTE = '1000', "
                       "SPESETRASPORTO = 12.5 WHERE ID = %1").arg(a));
    sql(QStringLiteral("UPDATE FATTURE SET BANCA = 'Milano', NOTE = 'Seconda', CODICECLIENTE = '1000' WHERE ID = %1")
            .arg(b));
    TFrameFattureEdit1& f = apri(false, "FT1");
    ASSERT_TRUE(lista->active());

    // What each bound control shows against what its field holds now.
    auto difformi = [&] {
        QStringList d;
        auto atteso = [&](plat::Field* c) {
            if (!c) return QString();
            return c->displayText && !lista->isEditing() ? c->displayText(c->typed()) : c->asString();
        };
        int legati = 0;
        for (plat::DBEdit* e : f.findChildren<plat::DBEdit*>()) {
            if (e->dataSource() != f.SourceLista || e->dataField().isEmpty()) continue;
            ++legati;
            if (e->text() != atteso(e->field())) d << e->objectName() + QStringLiteral(": ") + e->text();
        }
        for (plat::DBMemo* m : f.findChildren<plat::DBMemo*>()) {
            if (m->dataSource() != f.SourceLista || m->dataField().isEmpty()) continue;
            ++legati;
            if (m->toPlainText() != atteso(m->field())) d << m->objectName() + QStringLiteral(": ") + m->toPlainText();
        }
        if (legati < 10) d << QStringLiteral("%1 bound controls only").arg(legati);
        return d.join(QStringLiteral(", ")).toStdString();
    };
    // The control of the bank, found by its field.
    plat::DBEdit* editBanca = nullptr;
    for (plat::DBEdit* e : f.findChildren<plat::DBEdit*>())
        if (e->dataSource() == f.SourceLista && e->dataField() == QLatin1String("BANCA")) editBanca = e;
    ASSERT_NE(editBanca, nullptr);
    auto banca = [&] { return editBanca->text(); };

    // As the list opened, on its first invoice.
    EXPECT_EQ(difformi(), "");
    EXPECT_FALSE(banca().isEmpty());
    vaiA(a);
    EXPECT_EQ(difformi(), "");
    EXPECT_EQ(banca(), QStringLiteral("Torino"));
    EXPECT_EQ(f.MemoNote->toPlainText(), QStringLiteral("Prima nota"));
    vaiA(b);
    EXPECT_EQ(difformi(), "");
    EXPECT_EQ(banca(), QStringLiteral("Milano"));

    // A field set by code, then given up.
    lista->edit();
    lista->fieldByName(QStringLiteral("BANCA")).setAsString(QStringLiteral("Napoli"));
    EXPECT_EQ(banca(), QStringLiteral("Napoli"));
    EXPECT_EQ(difformi(), "");
    lista->cancel();
    EXPECT_EQ(banca(), QStringLiteral("Milano"));
    EXPECT_EQ(difformi(), "");

    // Another user's change, read as the list opens again on a new snapshot.
    sql(QStringLiteral("UPDATE FATTURE SET BANCA = 'Bari', NOTE = 'Cambiata' WHERE ID = %1").arg(b));
    lista->close();
    (*slot)->IBTransaction1.restart();
    f.ComboLineaSelect();
    EXPECT_EQ(difformi(), "");
    vaiA(b);
    EXPECT_EQ(banca(), QStringLiteral("Bari"));
    EXPECT_EQ(f.MemoNote->toPlainText(), QStringLiteral("Cambiata"));
    EXPECT_EQ(difformi(), "");

    // Opened again while open (both invoices have the same customer): the
    // controls show the invoice, and the customer's code, emptied by the
    // closing, tells its decoder again, which reads the customer anew.
    f.TimerCodiceCliente.stop();
    int codici = 0;
    QObject::connect(f.EditCodiceCliente, &QLineEdit::textChanged, [&] { ++codici; });
    f.ComboLineaSelect();
    EXPECT_EQ(difformi(), "");
    vaiA(b);
    EXPECT_EQ(banca(), QStringLiteral("Bari"));
    EXPECT_EQ(difformi(), "");
    EXPECT_GE(codici, 2);
    EXPECT_TRUE(f.TimerCodiceCliente.isActive());

    // Closed: nothing shown.
    lista->close();
    EXPECT_EQ(banca(), QString());
    EXPECT_EQ(f.MemoNote->toPlainText(), QString());
    EXPECT_EQ(f.EditCodiceCliente->text(), QString());
}
