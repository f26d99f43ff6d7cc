// Counts a picture file from .NET:
//
//   mcs CountFile.cs && LD_LIBRARY_PATH=<prefix>/lib mono CountFile.exe stack.png
//
// wchar_t has 32 bits on Linux, while CharSet.Unicode marshals 16. So the path goes in as UTF-32
// bytes with a terminator, and each message comes back as a pointer to UTF-32.

using System;
using System.Runtime.InteropServices;
using System.Text;

static class CountFile
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void MessageCallback(IntPtr message);

    [DllImport("Kestrovale", CallingConvention = CallingConvention.Cdecl)]
    static extern int CountSheetsEst_SimpleForDotnet(
        byte[] imagePath, int left, int top, int right, int bottom, MessageCallback callback);

    // The library keeps the callback after the call, so the collector must never take it.
    static readonly MessageCallback Callback = OnMessage;

    static string countedFile;
    static int sheets;

    static byte[] ToWide(string text) => Encoding.UTF32.GetBytes(text + "\0");

    static string FromWide(IntPtr text)
    {
        var result = new StringBuilder();
        for (int offset = 0, code; (code = Marshal.ReadInt32(text, offset)) != 0; offset += 4)
            result.Append(char.ConvertFromUtf32(code));
        return result.ToString();
    }

    // The results arrive as messages.
    static void OnMessage(IntPtr message)
    {
        string text = FromWide(message).TrimEnd();
        if (text.StartsWith("File: ", StringComparison.Ordinal))
            countedFile = text.Substring("File: ".Length);
        if (text.StartsWith("Sheets: ", StringComparison.Ordinal))
            sheets = int.Parse(text.Substring("Sheets: ".Length));
    }

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("Usage: CountFile PICTURE");
            return 2;
        }
        if (CountSheetsEst_SimpleForDotnet(ToWide(args[0]), -1, -1, -1, -1, Callback) != 0)
        {
            Console.Error.WriteLine($"Cannot read or count {args[0]}.");
            return 1;
        }
        Console.WriteLine($"{sheets} sheets in {countedFile}");
        return 0;
    }
}
